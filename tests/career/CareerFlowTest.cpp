// The career through the real game and its own client, on the local backend: the login's answer, a race's session
// from the menu to the rewards, and a session that the backend refuses to close.
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/login/VKZLoginRecords.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/quests/VKZQuestDBItem.h"
#include "core/events/GameEvent.h"
#include "db/VKZGameDBSystem.h"
#include "support/game/RaceTest.h"

namespace Orvo::VKZ {
namespace {

class CareerFlowTest : public RaceTest {
public:
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }

    /// A short race ridden by the AI to its results, accepted as the player does.
    void RideAndAccept() {
        GoToRace({.Laps = 1, .Riders = 2});
        RunUntilStart();
        Human()->SetAIControlled(true);
        RunUntilResults();
        Assets().Load<GameEvent>("events/race#RequestAcceptResults")->Raise();
        RunUntilMenu();
    }
};

TEST_F(CareerFlowTest, TheLoginInstallsTheServersAnswerAndUserInfoFillsTheProfile) {
    BootToMenu();
    const GameDBSystem& database = *GameDBSystem::Instance();
    EXPECT_EQ(database.BikeStatDefinition.ComponentIntegrityFactor, 0.5f);
    EXPECT_EQ(database.BikeStatDefinition.StatValueSteps.size(), 4u);
    EXPECT_EQ(database.FreeDownloadKeys, (std::vector<std::string>{"Tracks", "Riders"}));
    EXPECT_GT(database.DownloadHcPrice, 0.0f);
    ASSERT_EQ(GameDBSystem::Instance()->QuestsTable()->GetCount(), 3);
    // The null check comes first, so a quest without progress data fails its expectation and is
    // not dereferenced. Progress has to exist for each quest and must not be completed yet.
    for (const Asset<VKZQuestDBItem>& quest : GameDBSystem::Instance()->QuestsTable()->Items)
        EXPECT_TRUE(quest->ProgressData && !quest->ProgressData->Completed) << quest->Id;

    EXPECT_GT(Profile().SC(), 0);
    EXPECT_EQ(Profile().LevelData()->Level, 1);
    ASSERT_TRUE(Profile().BikeStatus());
    EXPECT_EQ(Profile().BikeStatus()->EngineStatus.StatValue, 0.95f);
    EXPECT_EQ(GameDBSystem::Instance()->OnlineInventoryItemsTable()->GetCount(), 3);
}

TEST_F(CareerFlowTest, ARacePaysThroughItsSessionAndWearsTheBike) {
    BootToMenu();
    // The balance is read before the race because the login already gives a positive amount, so
    // only the difference shows that the race paid.
    const int sc = Profile().SC();
    RideAndAccept();
    EXPECT_GT(Profile().SC(), sc);
    EXPECT_GT(Profile().UncappedXp(), 0);
    EXPECT_LT(Profile().BikeStatus()->TiresStatus.IntegrityValue, 1.0f);
    EXPECT_EQ(TakeInfos("Session remote end success"), 1);
}

TEST_F(CareerFlowTest, AnEndThatTheBackendRefusesPaysNothingAndStoresNoRewards) {
    BootToMenu();
    const int sc = Profile().SC();
    // These are the steps of RideAndAccept written out, because the session id has to change
    // between the travel and the start, and the failure has to be awaited before the return to the
    // menu.
    GoToRace({.Laps = 1, .Riders = 2});
    State()->SetSessionId("not-a-session-of-mine");
    RunUntilStart();
    Human()->SetAIControlled(true);
    RunUntilResults();
    Assets().Load<GameEvent>("events/race#RequestAcceptResults")->Raise();
    // The refusal is awaited, for 60 seconds at most, before the rewards are looked at. Without
    // the wait their absence could mean merely that no answer had come yet.
    ASSERT_TRUE(RunUntil([&] { return TakeErrors("Cannot End Session: error") > 0; }, 60.0))
        << "an answer with success false is a failure";
    EXPECT_FALSE(State()->Rewards());
    RunUntilMenu();
    EXPECT_EQ(Profile().SC(), sc);
}

TEST(VKZServiceProtocol, OnlyZeroIsNoErrorAndOnlyThirtyThreeIsAMismatch) {
    using enum Velmora::ServiceErrorCodes;
    // The row with -1 shows that an error is whatever differs from zero, not only what is above
    // it. The rows 30 and 31 end in the generic failure, and 33 alone keeps a code of its own.
    for (const auto& [code, error] : {std::pair{0, NONE},
                                      {30, GENERIC_FAILURE},
                                      {31, GENERIC_FAILURE},
                                      {33, DEVICE_ID_MISMATCH},
                                      {-1, GENERIC_FAILURE}}) {
        EXPECT_EQ(VKZServiceProtocol::IsErrorCode(code), code != 0) << code;
        const auto generated = VKZServiceProtocol::GenerateServiceError(code);
        // A result without an error counts as NONE here, which is how the row with code 0 passes
        // when nothing is generated.
        EXPECT_EQ(generated ? generated->Code : NONE, error) << code;
        EXPECT_TRUE(!generated || generated->Reason.empty()) << code;
    }
}

} // namespace
} // namespace Orvo::VKZ
