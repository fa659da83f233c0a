/*
 * Fakes the hardware and checks which quality level the game picks for it, how the player's choice
 * replaces that pick, and how a change reaches the registered controllers. Detection reads the
 * faked values, so they are set before the boot or before the detection that should see them. The
 * player's choice is written to the settings container, from where it becomes the current level at
 * once.
 */
#include "game/VKZPlayerDataSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Hardware.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "support/game/GameTest.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::VKZ {

// Keeps the ids of the levels in the order they arrive. The reflection entry below the class lets
// a scene text spawn it by name.
class QualityRecorder final : public QualityController {
public:
    void SetQuality(const DBQualitySettings& level) override { Received.push_back(level.Id.GetName()); }

    std::vector<std::string> Received;
};

REFLECT(QualityRecorder, QualityController) {}

namespace {

class QualityTest : public GameTest {
protected:
    // The system memory is the same for each device, so the name, the graphics memory and the
    // cores make the difference.
    static void Pretend(std::string gpu, int graphicsMemory, int cores = 8) {
        Hardware& hardware = Hardware::Get();
        hardware.GpuName = std::move(gpu);
        hardware.GraphicsMemory = graphicsMemory;
        hardware.SystemMemory = 16384;
        hardware.ProcessorCount = cores;
    }

    static std::string Level() { return QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName(); }
    static void Choose(std::string_view level) {
        PlayerDataSystem::GetContainer<SettingsData>()->SetValue(QualitySystem::Instance()->settingVariable,
                                                                 ObjectId(level));
    }
};

TEST_F(QualityTest, TheDeviceDecidesUntilThePlayerDoesAndHisChoiceSurvivesARestart) {
    Pretend("A capable GPU", 4096);
    BootToMenu();
    EXPECT_EQ(Level(), "high");
    EXPECT_TRUE(Graphics::Get().Settings().MainLightShadows);

    Choose("low");
    EXPECT_FALSE(Graphics::Get().Settings().MainLightShadows);
    // The choice has to be stored before the restart, or there would be nothing to read back.
    ASSERT_TRUE(
        RunStep(VKZPlayerDataSystem::Instance()->SaveData(VKZPlayerDataSystem::SaveDataType::Settings)).Success);

    Restart();
    Pretend("A capable GPU", 4096);
    BootToMenu();
    EXPECT_EQ(Level(), "low");
    EXPECT_FALSE(Graphics::Get().Settings().MainLightShadows);
}

TEST_F(QualityTest, KnownDevicesGetTheirBindingAndOthersTheirScore) {
    BootToMenu();
    QualitySystem& system = *QualitySystem::Instance();
    const auto choice = [&] {
        return system.GetQualitySettingByDeviceInfo(system.DetectCurrentDevice())->Id.GetName();
    };

    // One weak value is enough for "low": 64 cores don't make up for missing graphics memory, nor
    // 4096 of memory for two cores.
    Pretend("Some software driver", 0, 64);
    EXPECT_EQ(choice(), "low");
    Pretend("A GPU beside two cores", 4096, 2);
    EXPECT_EQ(choice(), "low");
    // The device is still the one with two cores. Its answer turns from "low" to "high" just
    // because these two fields were exchanged.
    system.m_NonHighQualitySettings = {system.QualitySettingsTable->GetItemAt(0)};
    system.m_HighQualitySettings = system.QualitySettingsTable->GetItemAt(1);
    EXPECT_EQ(choice(), "high");

    // This is the table's own record, so the edits below change what detection finds. The token
    // need only be part of the GPU's name.
    DBDeviceInfo& known = *system.DeviceInfoTable->GetItemAt(0);
    Pretend("The " + known.GpuNameToken + " driver", 4096);
    const Vec2i size = Graphics::DisplaySize();
    // Height before width does not match the display unless it is square, so detection passes over
    // the record and returns a device marked Dynamic.
    known.ResolutionToken = fmt::format("{} x {}", size.y, size.x);
    EXPECT_TRUE(system.DetectCurrentDevice()->Dynamic);
    known.ResolutionToken = fmt::format("{} x {}", size.x, size.y);
    EXPECT_EQ(choice(), "low") << "a bound level is never swapped";
    // The same binding, once marked Dynamic, gives way to the score.
    known.Dynamic = true;
    EXPECT_EQ(choice(), "high");
}

TEST_F(QualityTest, ControllersHearOfEachNewLevelOnce) {
    BootToMenu();
    const auto recorder = Spawn<QualityRecorder>("QualityRecorder: {}");
    RunFrames();
    // The recorder registered itself when it started, so a second attempt is refused with an error
    // and does not make it hear levels twice.
    QualitySystem::Instance()->RegisterQualityController(recorder);
    EXPECT_EQ(TakeErrors("already registered"), 1);

    // "unknown" names no level and leaves "high" in place, so the last "high" is no change and is
    // not announced.
    for (const char* level : {"low", "high", "unknown", "high"})
        Choose(level);
    EXPECT_THAT(recorder->Received, testing::ElementsAre("low", "high"));

    // A change of level must still work after a registered controller is gone.
    recorder->Owner().Destroy();
    RunFrames();
    Choose("low");
    EXPECT_EQ(Level(), "low");
}

TEST_F(QualityTest, TheActionWithoutABehaviourDoesNotHangItsGraph) {
    // The second error can come only from the second state, so the action must have sent Finished
    // although it failed.
    Spawn(R"(
        StateMachine:
          Graph:
            start: Ask
            states:
              Ask: {actions: [VKZSetQualitySettingsFromSystemFsmAction: {}], on: {Finished: Again}}
              Again: {actions: [VKZSetQualitySettingsFromSystemFsmAction: {}]})");
    RunFrames(3);
    EXPECT_EQ(TakeErrors("has no behaviour"), 2);
}

} // namespace
} // namespace Orvo::VKZ
