/*
 * Raises the interface events for pause, next camera and rear view, and checks what reaches the
 * camera controller and the game mode. Join builds one player with four cameras, its controller
 * and its input components, and must come first in a test, as it fills Views and starts the
 * recording. Command then raises an event once and runs frames, so that a press acted on more than
 * once shows as an extra entry or a higher count.
 */
#include "core/gamemode/GameMode.h"
#include "core/travel/SceneSystem.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/cast/RacePlayerInput.h"
#include "render/camera/views/PlayerCameraController.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

class RaceCommandsTest : public RuntimeTest {
public:
    void Join(bool human) {
        const Ref<SceneObject> player = Spawn(R"(
            PlayerCameraController: {DefaultCameraView: Far, CamerasOrder: [Far, Near, Helmet]}
            MainCameraSetup:
              CameraInfos:
                - {Name: Far, Camera: Far}
                - {Name: Near, Camera: Near}
                - {Name: Helmet, Camera: Helmet}
                - {Name: REAR_CAMERA, Camera: Rear}
            PlayerState: {}
            RacePlayerController: {}
            RacePlayerInputProvider:
              PlayerController: .
              PauseUiEvent: events/commands#Pause
              NextCameraUiEvent: events/commands#NextCamera
              RearViewUiEvent: events/commands#RearView
            RacePlayerInputController: {RacePlayerController: .}
            children: {Far: {Camera: {}}, Near: {Camera: {}}, Helmet: {Camera: {}}, Rear: {Camera: {}}})");
        const auto controller = player->GetComponent<RacePlayerController>();
        controller->PlayerState = player->GetComponent<PlayerState>();
        // Set before Init; this flag is the one difference between the player who is obeyed and
        // the rival who is not.
        controller->PlayerState->IsHuman = human;

        Views = controller->CameraController;
        Views->SetCameraSetup(player->GetComponent<CameraSetup>());
        Views->SwitchToDefault();
        // Added after the switch to the default view, so that Far does not appear in the list and
        // a test starts from an empty one.
        Views->OnSwitchCameraView.Add(Views.Get(), [this](auto, ObjectId view) { Switches.push_back(view.GetName()); });
        player->GetComponent<RacePlayerInputController>()->Init();
    }

    /// Each of these frames runs the chain six times.
    void Command(const std::string& name) {
        Assets().Load<GameEvent>("events/commands[" + name + "]")->Raise();
        RunFrames(2, 0.05);
    }

    Ref<PlayerCameraController> Views;
    std::vector<std::string> Switches;
};

TEST_F(RaceCommandsTest, APressChangesTheViewOnceAndTheRearViewHoldsUntilReleased) {
    Join(true);
    // From Far the first press gives Near and the second the rear camera. The third changes
    // nothing while the rear view is held, and the fourth goes back to Near, not on to Helmet:
    // four commands, three switches.
    for (const char* command : {"NextCamera", "RearView", "NextCamera", "RearView"})
        Command(command);
    EXPECT_THAT(Switches, testing::ElementsAre("Near", "REAR_CAMERA", "Near"));
}

TEST_F(RaceCommandsTest, APressAsksForPauseOnce) {
    Join(true);
    const auto mode = Spawn<GameMode>("GameMode: {RequestPauseEvent: {class: RequestEvent}}");
    Spawn("TravelSystem: {}");
    // The mode is made the scene's current one before the command, so that a request for pause has
    // a mode to go to.
    Spawn<SceneSystem>("SceneSystem: {}")->CurrentGameMode = mode;
    int requests = 0;
    mode->RequestPauseEvent->Register(mode.Get(), [&] { ++requests; });
    Command("Pause");
    EXPECT_EQ(requests, 1);
}

TEST_F(RaceCommandsTest, ARivalTakesNoCommands) {
    Join(false);
    // The same press gives Near in the first test, so an empty list here comes from the player not
    // being human.
    Command("NextCamera");
    EXPECT_THAT(Switches, testing::IsEmpty());
}

} // namespace
} // namespace Orvo::Velmora
