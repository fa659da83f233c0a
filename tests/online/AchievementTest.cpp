/*
 * Drives an achievement whose progress the test sets by hand and records the events it raises.
 * Raising the check event makes the achievement read its progress and announce it, and on
 * completion it raises a second event and stops listening. The order in Heard is part of what is
 * tested.
 */
#include "online/achievements/Achievement.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora::Achievements {
namespace {

class CountedAchievement final : public Achievement {
public:
    float Progress() const override { return Value; }
    float Value = 0.0f;
};
REFLECT(CountedAchievement, Achievement) {}

class AchievementTest : public RuntimeTest {
protected:
    std::shared_ptr<Object> m_self = std::make_shared<Object>();

    AchievementTest() {
        // The cast is unchecked, so this handler fits only events that are raised as
        // ProgressUpdatedEvent.
        Updated->Register(m_self.get(), [this](GameEvent::Raised raised) {
            Heard.push_back({"updated", static_cast<ProgressUpdatedEvent&>(raised).Achievement});
        });
        Completed->Register(m_self.get(), [this](GameEvent::Raised raised) {
            Heard.push_back({"completed", static_cast<ProgressUpdatedEvent&>(raised).Achievement});
        });
    }

    Asset<CountedAchievement> Make(float progress, bool withCheck) {
        const auto achievement = MakeAsset<CountedAchievement>();
        achievement->Value = progress;
        achievement->checkProgressEvent = withCheck ? Check : nullptr;
        achievement->progressUpdatedEvent = Updated;
        achievement->completionEvent = Completed;
        return achievement;
    }

    Asset<GameEvent> Check = MakeAsset<GameEvent>();
    Asset<ProgressUpdatedEvent> Updated = MakeAsset<ProgressUpdatedEvent>();
    Asset<ProgressUpdatedEvent> Completed = MakeAsset<ProgressUpdatedEvent>();
    std::shared_ptr<AchievementContext> Context = std::make_shared<AchievementContext>();
    std::vector<std::pair<std::string, Ref<Achievement>>> Heard;
};

TEST_F(AchievementTest, AnAchievementListensUntilItCompletesAndOnlyThen) {
    // Already complete at Init, so it must not register at all.
    const Asset<CountedAchievement> done = Make(1.0f, true);
    done->Init(Context);
    EXPECT_EQ(Check->HandlerCount(), 0);

    const Asset<CountedAchievement> halfway = Make(0.5f, true);
    halfway->Init(Context);
    ASSERT_EQ(Check->HandlerCount(), 1);
    Check->Raise();
    // Half progress gives an update and no completion, and the finished achievement has added
    // nothing.
    EXPECT_EQ(Heard.size(), 1u);
    halfway->Value = 1.0f;
    Check->Raise();
    ASSERT_EQ(Heard.size(), 3u);
    EXPECT_EQ(Heard[1].first, "updated");
    EXPECT_EQ(Heard[2].first, "completed");
    EXPECT_EQ(Heard[2].second, halfway.Get());
    EXPECT_EQ(Check->HandlerCount(), 0);

    // An achievement without a check event is accepted, but a missing context is refused.
    Make(0.0f, false)->Init(Context);
    EXPECT_THROW(Make(0.0f, true)->Init(nullptr), std::invalid_argument);
}

} // namespace
} // namespace Orvo::Velmora::Achievements
