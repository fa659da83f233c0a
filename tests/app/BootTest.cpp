/*
 * Checks the log file that a run writes and what a reboot of the whole game leaves behind. The log
 * tests work in a temporary folder and need no game. The others run on the game fixture, where a
 * reboot is raised as an event and then followed frame by frame until the menu's scene has
 * arrived.
 */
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

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvo::VKZ {
namespace {

using BootTest = GameTest;

TEST(GameLog, EachRunWritesItsOwnFileAndTheOldestAreRemoved) {
    const TemporaryFolder folder;
    for (const std::string_view old :
         {"vkz_2026-01-01_10-00-00.txt", "vkz_2026-01-02_10-00-00.txt", "vkz_2026-01-03_10-00-00.txt", "notes.txt"})
        ASSERT_TRUE(Files::Replace(folder.Path() / old, AsBytes(std::string("earlier run\n"))));
    {
        // The limit of 3 includes the file that this run adds, so of the three earlier logs only
        // the oldest goes; notes.txt is neither counted nor removed. The capture ends with the
        // block, before the file is read.
        const Log::Capture log(RunLogIn(folder.Path(), 3));
        Log::Info("The boot begins");
        Log::Error("The catalog is damaged");
    }

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorted, the dated names run from oldest to
    // newest, which leaves this run's file at index 3.
    std::ranges::sort(names);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "notes.txt");
    EXPECT_EQ(names[1], "vkz_2026-01-02_10-00-00.txt");
    EXPECT_EQ(names[2], "vkz_2026-01-03_10-00-00.txt");
    EXPECT_THAT(std::string(AsText(Files::Read(folder.Path() / names[3]).Data)),
                testing::MatchesRegex("\\[[-0-9]{10} [:0-9]{8}\\] \\[Info\\] : The boot begins\n"
                                      "\\[[-0-9]{10} [:0-9]{8}\\] \\[Error\\] : The catalog is damaged\n"));
}

TEST(GameLog, AnUnwritableFolderLeavesTheStandardErrorStream) {
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::Replace(folder.Path() / "logs", AsBytes(std::string("a file where the folder should be"))));
    const Log::Capture log(RunLogIn(folder.Path() / "logs"));
    Log::Error("Still reported");
    EXPECT_EQ(std::string(AsText(Files::Read(folder.Path() / "logs").Data)), "a file where the folder should be");
}

TEST_F(BootTest, TwentyRebootsReturnToTheMenuAndLeaveNothingBehind) {
    BootToMenu();
    // A first start has none of the catalog's pictures yet, and says so as it fetches each; the reboots have them.
    EXPECT_GT(TakeWarnings("No cached resource for resource at URI"), 0);
    const auto reboot = [&] {
        // This reference does not keep the old scene system alive: it turns empty once that system
        // is destroyed, which shows that the reboot has really taken the old game down.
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
    // Measured after one reboot, not after the first start, so that what only a first start does,
    // such as fetching pictures, stays out of the comparison.
    const int objects = Object::LiveCount();
    const size_t bytes = AllocatedBytes();
    for (int i = 0; i < 20; ++i)
        reboot();

    EXPECT_EQ(Object::LiveCount(), objects);
    // Objects must match exactly, but memory may grow by 1% over the 20 reboots, about 0.05% for
    // each.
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
