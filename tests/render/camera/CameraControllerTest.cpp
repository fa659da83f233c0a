// The camera pipeline and the player's views, on a small set-up of two cameras: Far follows a spot and looks at the
// bike, and widens its view by 5 degrees; Near only widens its own view.
#include "render/camera/modifiers/BlendCameraModifier.h"
#include "render/camera/modifiers/VehicleCameraModifiers.h"
#include "render/camera/views/PlayerCameraController.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

// Builds the rig anew for each test and leaves every view unchosen, so a test begins with
// SwitchToDefault and runs a frame before it looks at a camera.
class CameraControllerTest : public RuntimeTest {
public:
    CameraControllerTest() {
        // Gone stands in the order but has no entry in CameraInfos, for the test of the cycle. Min
        // and Max are equal in both FOV ranges, so the offset is 5 degrees whatever the speed.
        Rig = Spawn(R"(
            PlayerCameraController:
              DefaultCameraView: Far
              CamerasOrder: [Far, Gone, Near]
              willSwitchCameraEvent: {class: CameraSwitchGameEvent}
            MainCameraSetup: {CameraInfos: [{Name: Far, Camera: Far}, {Name: Near, Camera: Near}]}
            children:
              Spot: {position: [0, 2, -5]}
              Bike: {position: [0, 1, 10]}
              Far:
                Camera: {FieldOfView: 50}
                SmoothFollowCameraModifier: {Position: {Target: Spot}, Rotation: {Target: Bike}, FOV: {Enabled: false}}
                VehicleCameraModifier: {FOV: {Enabled: true, X: {Min: 5, Max: 5}}}
                BlendCameraModifier: {enabled: false}
              Near:
                position: [3, 0, 0]
                Camera: {FieldOfView: 70}
                VehicleCameraModifier: {FOV: {Enabled: true, X: {Min: 5, Max: 5}}})");
        Views = Rig->GetComponent<PlayerCameraController>();
        Views->SetCameraSetup(Rig->GetComponent<CameraSetup>());
    }

    // The name must be that of a child with a camera: the result is dereferenced unchecked.
    Camera& Of(std::string_view name) const { return *Rig->FindChild(name)->GetComponent<Camera>(); }
    Transform& Place(std::string_view name) const { return Rig->FindChild(name)->GetTransform(); }

    Ref<SceneObject> Rig;
    Ref<PlayerCameraController> Views;
};

TEST_F(CameraControllerTest, TheModifiersPlaceTheCameraAndAddTheirOffsetsEveryFrameExceptInAPause) {
    ASSERT_TRUE(Views->SwitchToDefault());
    RunFrames();
    const Camera& far = Of("Far");
    EXPECT_THAT(far.GetTransform().Position(), IsNear(Vec3(0.0f, 2.0f, -5.0f)));
    // From Spot at (0, 2, -5) to Bike at (0, 1, 10) is (0, -1, 15).
    EXPECT_THAT(far.GetTransform().Forward(), IsNear(Math::Normalized(Vec3(0.0f, -1.0f, 15.0f))));
    EXPECT_FLOAT_EQ(far.FieldOfView, 55.0f);

    // An offset that is switched off is gone at the next pass.
    Rig->FindChild("Far")->GetComponent<VehicleCameraModifier>()->SetEnabled(false);
    RunFrames();
    // Exactly the 50 of the set-up: the offset is added to the base value in each pass and must
    // not pile up in the camera.
    EXPECT_FLOAT_EQ(far.FieldOfView, 50.0f);

    Time::SetScale(0.0f);
    // Moved 3 m back while time stands still, so the camera's z tells whether the pipeline ran: -5
    // if not, -8 if it did.
    Place("Spot").SetPosition({0.0f, 2.0f, -8.0f});
    RunFrames();
    EXPECT_THAT(far.GetTransform().Position(), IsNear(Vec3(0.0f, 2.0f, -5.0f))) << "paused";
    Views->UpdateMode = CameraController::TimeMode::Unscaled;
    RunFrames();
    EXPECT_THAT(far.GetTransform().Position(), IsNear(Vec3(0.0f, 2.0f, -8.0f)))
        << "on the clock that ignores the pause";
    Time::SetScale(1.0f);
}

TEST_F(CameraControllerTest, ADisabledControllerLeavesTheBasePoseAndTakesAViewChosenMeanwhileWhenEnabledAgain) {
    ASSERT_TRUE(Views->SwitchToDefault());
    RunFrames();
    Views->SetEnabled(false);
    // No frame runs between the disabling and this check, so the offsets have to come off within
    // SetEnabled itself.
    EXPECT_FLOAT_EQ(Of("Far").FieldOfView, 50.0f) << "without the offsets";

    // As a press does while a cut scene has the camera.
    ASSERT_TRUE(Views->SwitchTo(ObjectId("Near")));
    // The switch turns the cameras on and off even while the controller is disabled; only the
    // modifiers wait, which leaves Near at its own 70 degrees.
    RunFrames();
    EXPECT_FALSE(SceneObject::FindByName("CameraControllerWorldReference"));
    EXPECT_FALSE(Of("Far").IsActiveAndEnabled());
    EXPECT_TRUE(Of("Near").IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(Of("Near").FieldOfView, 70.0f) << "not driven yet";

    Views->SetEnabled(true);
    RunFrames();
    // Near has no modifier that places it, so a pose left over from Far would show here.
    EXPECT_THAT(Of("Near").GetTransform().Position(), IsNear(Vec3(3.0f, 0.0f, 0.0f))) << "from its own pose";
    EXPECT_FLOAT_EQ(Of("Near").FieldOfView, 75.0f);
}

TEST_F(CameraControllerTest, AViewSwitchEndsABlendThatIsUnderWay) {
    ASSERT_TRUE(Views->SwitchToDefault());
    RunFrames();
    const Ref<BlendCameraModifier> blend = Rig->FindChild("Far")->GetComponent<BlendCameraModifier>();
    // After 0.1 s of 0.4 s a quarter of the time is gone, and easing out with power 2 makes that
    // 0.25 ^ (1/2) = 0.5. Half way from (0, 2, -5) to (0, 1, 10) is (0, 1.5, 2.5).
    blend->Blend(Place("Bike"), 0.4f, BlendCameraModifier::BlendMode::EaseOut, 2.0f);
    RunFrames(1, 0.1);
    EXPECT_THAT(Of("Far").GetTransform().Position(), IsNear(Vec3(0.0f, 1.5f, 2.5f))) << "eased out: half way";
    EXPECT_TRUE(blend->IsBlending());

    ASSERT_TRUE(Views->SwitchTo(ObjectId("Near")));
    EXPECT_FALSE(blend->IsBlending()) << "or whoever waits for it would wait for the player to come back";
    ASSERT_TRUE(Views->SwitchTo(ObjectId("Far")));
    RunFrames();
    // The set-up has this modifier disabled and Blend brings it into play, so an ended blend must
    // leave it disabled again, with the camera back at Spot.
    EXPECT_FALSE(blend->IsEnabled());
    EXPECT_THAT(Of("Far").GetTransform().Position(), IsNear(Vec3(0.0f, 2.0f, -5.0f)));
}

TEST_F(CameraControllerTest, TheCycleKeepsTheSetUpsViewsAndAVetoedSwitchChangesNothing) {
    EXPECT_THAT(Views->CamerasOrder, testing::ElementsAre(ObjectId("Far"), ObjectId("Near")));
    ASSERT_TRUE(Views->SwitchToDefault());
    // Two steps, Far to Near and Near to Far, come full circle only because Gone has been dropped
    // from the order.
    ASSERT_TRUE(Views->Next());
    ASSERT_TRUE(Views->Next());
    EXPECT_EQ(Views->CameraId(), ObjectId("Far")) << "round from the last";
    RunFrames();

    const Asset<CameraSwitchGameEvent> asks = Views->willSwitchCameraEvent;
    // The answer travels back in the event itself: the listener clears the flag while the event is
    // being raised, and the switch is refused on that account.
    asks->Register(Rig.Get(), [&] { asks->IsSwitchValid = false; });
    EXPECT_FALSE(Views->Next());
    EXPECT_EQ(Views->CameraId(), ObjectId("Far"));
    EXPECT_EQ(PlayerCameraController::Main(), &Of("Far"));
    EXPECT_FALSE(Of("Near").IsActiveAndEnabled());
    RunFrames();
    // A refused switch must not have stopped the current view either: 50 + 5 degrees, as before.
    EXPECT_FLOAT_EQ(Of("Far").FieldOfView, 55.0f) << "its pipeline goes on";
}

} // namespace
} // namespace Orvo::Velmora
