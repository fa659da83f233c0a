// The first start on a device: the benchmark on the shipped data, its progress view, and the level it leaves.
#include "app/Launch.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/settings/VKZPrefs.h"
#include "core/travel/SceneLayer.h"
#include "game/VKZPlayerDataSystem.h"
#include "platform/device/Preferences.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputDevice.h"
#include "platform/scene/ComponentQueries.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "screens/benchmark/BenchmarkProgressViewController.h"
#include "support/game/GameTest.h"
#include "support/race/RaceScript.h"
#include "vehicle/rider/Rider.h"
#include "visuals/quality/BenchmarkSystem.h"
#include "visuals/quality/QualitySystem.h"
#include "visuals/quality/VKZBenchmarkController.h"

namespace Orvo::VKZ {
namespace {

class FirstStartTest : public GameTest {
protected:
    static Ref<BenchmarkProgressViewController> View() { return FindComponent<BenchmarkProgressViewController>(); }
    static std::string Level() { return QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName(); }

    /// Runs frames of that length until the condition holds, as a device of that frame rate would.
    [[nodiscard]] bool RunFramesOf(double frameSeconds, const std::function<bool()>& condition) {
        for (const double start = Time::PreciseRealNow(); !condition(); RunFrames(1, frameSeconds))
            if (Time::PreciseRealNow() - start >= 120.0)
                return false;
        return true;
    }

    /// A grid drawn 129 times a second (the 128th frame ends a second exactly, and only a frame past it counts as
    /// the next's) holds what a race at 30 needs at every level.
    static constexpr double FastFrame = 1.0 / 128;
};

TEST_F(FirstStartTest, MeasuresTheDeviceOnceShowingItsProgressAndKeepsTheLevelAcrossARestart) {
    Preferences::Remove(VKZPrefs::BenchmarkQualitySettingsId); // a device that was never measured
    OpenServices();
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    OpenBootScene();
    ASSERT_TRUE(RunUntil([] { return View() != nullptr; }, 60.0));
    EXPECT_EQ(View()->TextField->Text, "Getting ready…");
    EXPECT_TRUE(View()->Spinner->IsActiveSelf());
    EXPECT_FALSE(View()->ConfirmButton->IsActiveSelf());

    std::vector<std::string> texts;
    size_t mostBikes = 0, mostRiders = 0;
    ASSERT_TRUE(RunFramesOf(FastFrame, [&] {
        if (texts.empty() || texts.back() != View()->TextField->Text)
            texts.push_back(View()->TextField->Text);
        if (const Ref<VKZBenchmarkController> stage = FindComponent<VKZBenchmarkController>()) {
            mostBikes = std::max(mostBikes, stage->Bikes.size());
            mostRiders = std::max(mostRiders, stage->Riders.size());
        }
        return View()->ConfirmButton->IsActiveSelf();
    }));
    EXPECT_EQ(mostBikes, 20u) << "a full grid";
    EXPECT_EQ(mostRiders, 20u);
    EXPECT_THAT(texts, testing::IsSupersetOf({"Trying Low…", "Trying High…"}));
    EXPECT_EQ(View()->TextField->Text, "Graphics set to High. You can change this in the settings.");
    EXPECT_FALSE(View()->Spinner->IsActiveSelf());
    EXPECT_EQ(Level(), "high");
    EXPECT_FALSE(FindComponent<VKZBenchmarkController>()) << "the grid is gone with its level";

    Input::Script().Tap(Key::Enter); // the button has the focus
    RaceScript::RunUntilTravelComplete();
    EXPECT_EQ(VKZPrefs::BenchmarkQualitySettings().GetName(), "high");
    const QualitySystem& quality = *QualitySystem::Instance();
    EXPECT_EQ(PlayerDataSystem::GetContainer<SettingsData>()->GetValue(quality.settingVariable).GetName(), "high")
        << "the player's settings start from the level measured";
    VKZPrefs::Save();
    ASSERT_TRUE(
        RunStep(VKZPlayerDataSystem::Instance()->SaveData(VKZPlayerDataSystem::SaveDataType::Settings)).Success);

    Restart();
    OpenServices();
    OpenBootScene();
    RaceScript::RunUntilTravelComplete();
    EXPECT_FALSE(View()) << "measured once";
    EXPECT_EQ(Level(), "high");
}

TEST_F(FirstStartTest, APadAloneConfirmsTheMeasuredLevel) {
    Preferences::Remove(VKZPrefs::BenchmarkQualitySettingsId);
    Input::Script().PlugPad();
    OpenServices();
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    OpenBootScene();
    ASSERT_TRUE(RunFramesOf(FastFrame, [] { return View() && View()->ConfirmButton->IsActiveSelf(); }));
    Input::Script().Tap(PadButton::South);
    RaceScript::RunUntilTravelComplete();
    EXPECT_FALSE(View()) << "the view is left";
    EXPECT_EQ(VKZPrefs::BenchmarkQualitySettings().GetName(), "high");
}

// A grid measured at 48 frames a second or more at high once kept it, and a race at high then ran 19 a second: a grid
// that fast does not show a race that holds 30, so at 65 a second the lowest level is kept.
TEST_F(FirstStartTest, AGridThatARaceAtTheHigherLevelWouldFallShortOfKeepsTheLowest) {
    Preferences::Remove(VKZPrefs::BenchmarkQualitySettingsId);
    OpenServices();
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    OpenBootScene();
    ASSERT_TRUE(RunFramesOf(1.0 / 64, [] { return View() && View()->ConfirmButton->IsActiveSelf(); }));
    EXPECT_EQ(View()->TextField->Text, "Graphics set to Low. You can change this in the settings.");
    const BenchmarkSystem::BenchmarkResults& results = BenchmarkSystem::Instance()->Results;
    ASSERT_EQ(results.Results.size(), 2u);
    EXPECT_EQ(results.Results[0].Statistics.Average, 65u);
    EXPECT_FALSE(results.Results[1].Statistics.Valid) << "low fell short already, and the run ended there";
    Input::Script().Tap(Key::Enter);
    RaceScript::RunUntilTravelComplete();
    EXPECT_EQ(VKZPrefs::BenchmarkQualitySettings().GetName(), "low");
}

// A level must not pass on a part of the grid: a warning while the third rider is made stops the spawning there, and
// fails the level, though the content had loaded.
TEST_F(FirstStartTest, AWarningOfLowMemoryDuringTheSpawningFailsTheLevelAndLeavesTheLastRiderOffHisBike) {
    BootToMenu();
    const auto data = Assets().Load<VKZBenchmarkData>("benchmark/data");
    RunStep(SceneLayer::LoadScene(data->Scene, true, true, true, 100));
    const Ref<SceneObject> rig = Assets().Load<Template>(data->Prefab.RuntimeKey())->Instantiate();
    const Ref<VKZBenchmarkController> stage = rig->GetComponent<VKZBenchmarkController>();
    const auto result = std::make_shared<BenchmarkController::InitResult>();
    StepHandle init = StartDetachedStep(stage->Init(data, result));

    ASSERT_TRUE(RunUntil([&] { return stage->Bikes.size() == 3; }, 60.0));
    Input::Script().WarnOfLowMemory();
    ASSERT_TRUE(RunUntil([&] { return !init.IsRunning(); }, 60.0));
    EXPECT_FALSE(result->Value);
    EXPECT_TRUE(stage->ReceivedLowMemory);
    ASSERT_EQ(stage->Bikes.size(), 3u);
    ASSERT_EQ(stage->Riders.size(), 3u);
    EXPECT_TRUE(stage->Riders[1]->GetComponent<Rider>()->Vehicle);
    EXPECT_FALSE(stage->Riders[2]->GetComponent<Rider>()->Vehicle);

    const std::vector<Ref<SceneObject>> spawned = stage->Bikes;
    RunStep(stage->Uninit());
    EXPECT_TRUE(stage->Bikes.empty());
    RunFrames();
    EXPECT_FALSE(spawned[0]) << "destroyed";
}

} // namespace
} // namespace Orvo::VKZ
