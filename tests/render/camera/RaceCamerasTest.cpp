// The player's views in a race, on the shipped rig: how they cycle, where each looks from, how the chase camera rides,
// meets a wall and watches a fall, the cut scenes before the start, and the size of their pictures.
#include "platform/animation/rig/CameraBrain.h"
#include "platform/animation/rig/VirtualCamera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputDevice.h"
#include "platform/ui/layout/Rectangle.h"
#include "render/camera/views/PlayerCameraController.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "support/MathMatchers.h"
#include "support/game/RaceTest.h"
#include "vehicle/bike/BikeController.h"
#include "visuals/quality/QualitySystem.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Gt;
using testing::Le;
using testing::Lt;
using Velmora::CameraRenderTargetData;
using Velmora::PlayerCameraController;

class RaceCamerasTest : public RaceTest {
public:
    /// Along the start's straight, the player's bike carried at that speed, in m/s.
    void Ride(float speed, const RaceSetup& setup = {.Riders = 1}) {
        GoToRace(setup);
        RunUntilStart();
        Carry(HumanBike(), speed);
        RunSeconds(1.0);
    }

    static PlayerCameraController& Views() { return *Human()->CameraController; }
    static Camera& Shown() { return *PlayerCameraController::Main(); }
    /// Where the shown camera is, in the bike's own axes.
    static Vec3 FromBike() {
        return HumanBike()->GetTransform().InverseTransformPoint(Shown().GetTransform().Position());
    }
    /// The cosine of the angle between the shown camera's look and the bike's heading.
    static float LooksAlong() {
        return Math::Dot(Shown().GetTransform().Forward(), HumanBike()->GetTransform().Forward());
    }
    /// Bike and rider well inside the picture, in front of the camera.
    static bool SeesBike() {
        const Vec3 seen = Shown().WorldToViewport(HumanBike()->GetTransform().Position() + 0.8f * Math::Up);
        return seen.z > 0.0f && seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f;
    }
    static int ActiveViews() {
        return static_cast<int>(std::ranges::count_if(Views().CameraSetup()->GetCameraInfos(), [](const auto& info) {
            return info.Camera->IsActiveAndEnabled();
        }));
    }
    static Ref<CameraBrain> Brain() { return Shown().GetComponent<CameraBrain>(); }

    void Raise(std::string_view address) {
        Assets().Load<GameEvent>(address)->Raise();
        RunSeconds(0.5);
    }
};

TEST_F(RaceCamerasTest, TheCameraCommandCyclesTheViewsAndTheRearViewLooksBackUntilItIsLetGo) {
    Ride(20.0f);
    // Where each view stands in the bike's axes, in metres: how high, and how far along.
    const struct {
        const char* View;
        float Low, High, Behind, Ahead;
    } views[] = {
        {"THIRD_PERSON_CAMERA", 1.4f, 2.2f, -4.0f, -2.8f},
        {"CLOSER_THIRD_PERSON_CAMERA", 1.3f, 2.0f, -2.6f, -1.5f},
        {"HOOD_CAMERA", 1.0f, 1.4f, 0.0f, 0.6f}, // over the dash, in front of the helmet
        {"THIRD_PERSON_CAMERA", 1.4f, 2.2f, -4.0f, -2.8f},
    };
    for (const auto& [view, low, high, behind, ahead] : views) {
        EXPECT_EQ(Views().CameraId().GetName(), view);
        EXPECT_THAT(FromBike().y, AllOf(Ge(low), Le(high))) << view;
        EXPECT_THAT(FromBike().z, AllOf(Ge(behind), Le(ahead))) << view;
        EXPECT_GT(LooksAlong(), 0.95f) << view;
        EXPECT_EQ(ActiveViews(), 1) << view;
        if (FromBike().z < 0.0f)
            EXPECT_TRUE(SeesBike()) << view;
        Raise("events/commands#NextCamera");
    }

    Raise("events/commands#RearView");
    EXPECT_EQ(Views().CameraId(), PlayerCameraController::REAR_CAMERA_ID);
    EXPECT_THAT(FromBike().z, Gt(2.0f)) << "ahead of the bike";
    EXPECT_LT(LooksAlong(), -0.95f);
    EXPECT_TRUE(SeesBike());
    Raise("events/commands#RearView");
    EXPECT_EQ(Views().CameraId(), PlayerCameraController::CLOSER_THIRD_PERSON_CAMERA_ID);
    EXPECT_EQ(ActiveViews(), 1);
}

/// With a device that counts as drawing: it notes what it is asked to draw, and reports how long its frames took.
class DrawnRaceCamerasTest : public RaceCamerasTest {
public:
    DrawnRaceCamerasTest() {
        auto device = std::make_unique<RecordingDevice>();
        device->Size = {1280, 720};
        Runtime::Install<Graphics>(std::move(device));
    }
};

// What it shows between two steps of the physics is blended only for a frame that is drawn.
TEST_F(DrawnRaceCamerasTest, TheChaseCameraMovesAsSteadilyAsTheBikeAtAnyFrameRate) {
    constexpr float Speed = 45.0f;
    Ride(Speed);
    // Steady rates, and one that wanders about sixty frames a second.
    for (const int rate : {30, 60, 144, 0}) {
        Vec3 last = Shown().GetTransform().Position();
        float slowest = Math::Infinity, fastest = 0.0f;
        double elapsed = 0.0;
        for (int frame = 0; elapsed < 3.0; ++frame) {
            const double step = rate > 0 ? 1.0 / rate : (0.8 + 0.04 * (frame * 37 % 11)) / 60.0;
            RunFrames(1, step);
            elapsed += step;
            const Vec3 now = Shown().GetTransform().Position();
            const float speed = Math::Distance(now, std::exchange(last, now)) / static_cast<float>(step);
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            ASSERT_TRUE(SeesBike()) << rate << " frames a second, frame " << frame;
        }
        EXPECT_THAT(slowest, Gt(0.96f * Speed)) << rate << " frames a second";
        EXPECT_THAT(fastest, Lt(1.04f * Speed)) << rate << " frames a second";
    }
}

TEST_F(RaceCamerasTest, AWallHoldsTheChaseAndRearCamerasOnItsNearSide) {
    Ride(0.0f);
    // The wall stands 2 m from the bike, on the camera's side, and its face 0.1 m nearer.
    const struct {
        ObjectId View;
        float Side; ///< 1 ahead of the bike, -1 behind it.
    } views[] = {{PlayerCameraController::THIRD_PERSON_CAMERA_ID, -1.0f},
                 {PlayerCameraController::REAR_CAMERA_ID, 1.0f}};
    for (const auto& [view, side] : views) {
        ASSERT_TRUE(Views().SwitchTo(view));
        RunFrames(2);
        const float free = side * FromBike().z;
        const Transform& bike = HumanBike()->GetTransform();
        const Vec3 at = bike.TransformPoint({0.0f, 0.0f, 2.0f * side});
        const Vec3 turn = bike.EulerAngles();
        const Ref<SceneObject> wall =
            Spawn(fmt::format("{{layer: TrackCollisionLayer, position: [{}, {}, {}], rotation: [{}, {}, {}], "
                              "BoxCollider: {{Size: [8, 8, 0.2]}}}}",
                              at.x, at.y, at.z, turn.x, turn.y, turn.z));
        RunFrames(2);
        EXPECT_THAT(side * FromBike().z, AllOf(Gt(1.5f), Le(1.901f))) << view.GetName() << ", " << free << " m away";
        EXPECT_TRUE(SeesBike()) << view.GetName();

        Destroy(wall);
        RunFrames(2);
        EXPECT_NEAR(side * FromBike().z, free, 0.01f) << view.GetName();
    }
}

TEST_F(RaceCamerasTest, AfterAFallTheCameraStaysAndThenTrailsTheSlidingBikeToKeepItInSight) {
    Ride(30.0f);
    HumanBike()->BikeController->setState(Brightwhirl::Ibisco::BikeState::FALLEN);
    RunFrames(1);
    const Vec3 fallenAt = Shown().GetTransform().Position();
    RunFrames(2);
    EXPECT_THAT(Shown().GetTransform().Position(), IsNear(fallenAt, 0.01f)) << "the bike is still near";
    EXPECT_TRUE(SeesBike());

    RunSeconds(1.5);
    ASSERT_TRUE(HumanBike()->BikeController->isFallen());
    const Vec3 camera = Shown().GetTransform().Position();
    const Vec3 bike = HumanBike()->GetTransform().Position();
    EXPECT_NEAR(Math::Length(Math::ProjectOnPlane(camera - bike, Math::Up)), 6.0f, 0.05f);
    EXPECT_NEAR(camera.y, fallenAt.y, 0.01f);
    EXPECT_TRUE(SeesBike());
}

TEST_F(RaceCamerasTest, TheFlightOverTheGridEndsInBlackAtASkipByKeyPadOrClick) {
    const std::function<void()> skips[] = {
        [] { Input::Script().Tap(Key::Enter); },
        [] { Input::Script().Tap(PadButton::South); },
        [] {
            const Ref<SceneObject> skip = SceneObject::FindByName("Skip");
            Input::Script().Click(UI::Rectangle::Of(*skip).ScreenRect().Center());
        },
    };
    Input::Script().PlugPad();
    for (int way = 0; const auto& skip : skips) {
        ConfigureRace();
        LeaveMenu();
        RunUntilState("PreRace");
        Raise("events/commands#IntroFinished");
        ASSERT_FALSE(Views().IsEnabled()) << "lent to the flight";
        ASSERT_TRUE(Brain());
        EXPECT_TRUE(Brain()->LiveCamera());

        EventCounter completed("events/camera#CutSceneCompleted");
        skip();
        RunSeconds(0.1);
        EXPECT_EQ(completed.Count, 0) << "still fading, way " << way;
        RunSeconds(0.4);
        EXPECT_EQ(completed.Count, 1) << "way " << way;
        RunUntilState("Semaphore");
        EXPECT_TRUE(Views().IsEnabled());
        EXPECT_FALSE(Brain());
        EXPECT_TRUE(SeesBike());

        Human()->RequestQuitRace("");
        RunUntilMenu();
        ++way;
    }
}

TEST_F(RaceCamerasTest, TheRollingStartIsWatchedFromBesideTheTrackUntilTheBikeNearsTheLine) {
    GoToRace({.Mode = "TimeAttack", .Riders = 1});
    RunFrames(2);
    ASSERT_FALSE(Views().IsEnabled());
    ASSERT_TRUE(Brain());
    EXPECT_EQ(Brain()->LiveCamera()->Owner().Name(), "Trackside");
    EXPECT_TRUE(SeesBike());

    // A view chosen meanwhile waits for the end; the rolling start stays on screen.
    Raise("events/commands#NextCamera");
    EXPECT_EQ(Views().CameraId(), PlayerCameraController::CLOSER_THIRD_PERSON_CAMERA_ID);
    ASSERT_TRUE(Brain());
    EXPECT_EQ(Brain()->LiveCamera()->Owner().Name(), "Trackside");
    EXPECT_TRUE(SeesBike());

    ASSERT_TRUE(RunUntil([] { return Views().IsEnabled(); }, 30.0));
    EXPECT_EQ(State()->State(), "Semaphore") << "short of the line";
    RunFrames(1);
    EXPECT_FALSE(Brain());
    EXPECT_EQ(&Shown(), Views().CurrentCamera().Get());
    EXPECT_LT(FromBike().z, -1.0f);
    EXPECT_TRUE(SeesBike());
    RunUntilStart();
}

TEST_F(RaceCamerasTest, ASkippedRollingStartRunsFastBehindTheCurtainUntilTheBikeNearsTheLine) {
    GoToRace({.Mode = "TimeAttack", .Riders = 1});
    Raise("events/camera#SkipCutScene");
    EXPECT_EQ(Time::Scale(), 30.0f);
    ASSERT_TRUE(RunUntil([] { return Views().IsEnabled(); }, 30.0));
    EXPECT_EQ(Time::Scale(), 1.0f);
    RunUntilStart();
}

TEST_F(DrawnRaceCamerasTest, TheQualityLevelDrawsEveryViewAtItsFixedScale) {
    Ride(20.0f);
    const auto scales = [] {
        std::vector<float> each;
        for (const auto& info : Views().CameraSetup()->GetCameraInfos())
            each.push_back(info.Camera->GetComponent<CameraRenderTargetData>()->Resolution());
        return each;
    };
    QualitySystem& quality = *QualitySystem::Instance();
    quality.ApplyQualitySetting(Assets().Load<DBQualitySettings>("database/quality#High"));
    RunFrames(1);
    EXPECT_THAT(scales(), Each(0.8f));
    const Vec2 high = Vec2(Graphics::DisplaySize()) * 0.8f;
    const Vec2i drawn = Shown().GetComponent<CameraRenderTargetData>()->Size();
    EXPECT_NEAR(drawn.x, high.x, 1.0f);
    EXPECT_NEAR(drawn.y, high.y, 1.0f);

    quality.ApplyQualitySetting(Assets().Load<DBQualitySettings>("database/quality#Low"));
    // However little a frame costs, the picture keeps its size.
    RunSeconds(1.0);
    EXPECT_THAT(scales(), Each(0.75f));
    EXPECT_EQ(Shown().GetComponent<CameraRenderTargetData>()->Size(), Graphics::DisplaySize() * 3 / 4);
}

} // namespace
} // namespace Orvo::VKZ
