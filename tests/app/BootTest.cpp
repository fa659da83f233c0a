#include "app/Launch.h"
#include "core/events/GameEvent.h"
#include "core/gamemode/GameMode.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/scene/RuntimeSettings.h"
#include "support/game/GameTest.h"

namespace Orvo::VKZ {
namespace {

using BootTest = GameTest;

TEST(GameLog, AnErrorAlsoReachesTheFileWithItsDateAndTime) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "errors.log";
    {
        const Log::Capture log(ErrorsAlsoTo(file));
        Log::Info("Not kept");
        Log::Error("The catalog is damaged");
    }
    EXPECT_THAT(std::string(AsText(Files::Read(file).Data)),
                testing::MatchesRegex("\\[[-0-9]{10} [:0-9]{8}\\] The catalog is damaged\n"));
}

TEST_F(BootTest, TwentyRebootsReturnToTheMenuAndLeaveNothingBehind) {
    BootToMenu();
    const auto reboot = [&] {
        const Ref<SceneSystem> before = SceneSystem::Instance();
        Assets().Load<GameEvent>("events/reboot")->Raise();
        ASSERT_TRUE(RunUntil([&] { return !before; }));
        RunUntilTravelComplete();
        RunFrames(10);
        TakeInfos("");
        ASSERT_TRUE(SceneSystem::Instance()->CurrentGameMode);
        ASSERT_TRUE(PlayerDataSystem::GetContainer<SettingsData>());
    };
    reboot();
    const int objects = Object::LiveCount();
    const size_t bytes = AllocatedBytes();
    for (int i = 0; i < 20; ++i)
        reboot();

    EXPECT_EQ(Object::LiveCount(), objects);
    EXPECT_LT(AllocatedBytes(), bytes + bytes / 100);
    EXPECT_THAT(Logged(Log::Level::Warning), testing::IsEmpty());
}

TEST_F(BootTest, TheOrderOfClassesNamesOnlyComponents) {
    const auto settings = Assets().Load<RuntimeSettings>(RuntimeSettings::Address);
    for (const auto& names : {settings->RunFirst, settings->RunLast})
        for (const std::string& name : names)
            EXPECT_TRUE(ClassInfo::Find(name, typeid(Component))) << name;
}

} // namespace
} // namespace Orvo::VKZ
