// The effects on the bikes as a player sees them in a race, in pictures of a camera of the test's own.
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/device/Window.h"
#include "platform/input/Input.h"
#include "support/game/RaceTest.h"
#include "vehicle/VKZBike.h"
#include "vehicle/bike/BikeController.h"
#include "visuals/quality/QualitySystem.h"
#include "visuals/skids/Skidmarks.h"
#include "visuals/tires/WheelParticlesManager.h"
#include "visuals/vehicle/VehicleRainController.h"
#include "visuals/vehicle/VehicleReflections.h"

namespace Orvo::VKZ {
namespace {

class VehicleEffectsRaceTest : public RaceTest {
public:
    VehicleEffectsRaceTest() {
        Runtime::Install<Graphics>(OpenWindow({.Size = {200, 150}, .VerticalSync = false, .Offscreen = true}));
    }

    /// What a camera at the eye sees of the target, over every other camera.
    Image LookAt(Vec3 eye, Vec3 target, float fieldOfView = 40.0f) {
        const Ref<SceneObject> object = SceneObject::Create("Test camera");
        object->GetTransform().SetPosition(eye);
        object->GetTransform().SetRotation(Math::LookRotation(target - eye));
        const Ref<Camera> camera = object->AddComponent<Camera>();
        camera->Depth = 1000.0f;
        camera->FieldOfView = fieldOfView;
        camera->CullingMask = ~Layers::Mask("Minimap").Bits; // the map lies flat under the whole circuit
        Image frame;
        Graphics::Get().CaptureNextFrame([&](const Image& image) { frame = image; });
        RunFrames();
        object->Destroy();
        return frame;
    }

    /// The mean colour of the middle of a picture, a box of `share` of its size.
    static Color Middle(const Image& image, float share = 0.3f) {
        const int width = Math::RoundToInt(image.Width * share), height = Math::RoundToInt(image.Height * share);
        Vec4 sum(0.0f);
        for (int y = (image.Height - height) / 2; y < (image.Height + height) / 2; ++y)
            for (int x = (image.Width - width) / 2; x < (image.Width + width) / 2; ++x)
                sum += image.At(x, y).Rgba();
        return Color(sum / static_cast<float>(width * height));
    }

    /// The mean colour of the pixels that differ between the two pictures, as they are in the first. With a least
    /// chroma, only those of some colour count: the paint and not the tyres.
    static Color Covered(const Image& with, const Image& without, float threshold = 0.05f, float chroma = 0.0f) {
        Vec4 sum(0.0f);
        int count = 0;
        for (int y = 0; y < with.Height; ++y)
            for (int x = 0; x < with.Width; ++x)
                if (const Vec3 rgb = with.At(x, y).Rgb();
                    Math::Distance(rgb, without.At(x, y).Rgb()) > threshold &&
                    std::max({rgb.x, rgb.y, rgb.z}) - std::min({rgb.x, rgb.y, rgb.z}) >= chroma) {
                    sum += with.At(x, y).Rgba();
                    ++count;
                }
        return count == 0 ? Color::Clear : Color(sum / static_cast<float>(count));
    }

    /// The bike's own colour from its side: what its model covers of the picture.
    Color BodyColour(const VKZBike& bike) {
        const auto [eye, target] = Beside(bike);
        const Image with = LookAt(eye, target);
        const auto renderers = bike.Owner().GetComponentsInChildren<MeshRenderer>();
        for (const Ref<MeshRenderer>& renderer : renderers)
            renderer->SetEnabled(false);
        const Image without = LookAt(eye, target);
        for (const Ref<MeshRenderer>& renderer : renderers)
            renderer->SetEnabled(true);
        return Covered(with, without, 0.05f, 0.2f);
    }

    /// Eye and target of a view of the bike from its side, at 3 m.
    static std::pair<Vec3, Vec3> Beside(const VKZBike& bike) {
        const Transform& transform = bike.GetTransform();
        const Vec3 middle = transform.Position() + Vec3(0, 0.6f, 0);
        return {middle + transform.Right() * 3.0f, middle};
    }
};

TEST_F(VehicleEffectsRaceTest, TwoRidersLiveriesDifferInColour) {
    GoToRace({.Riders = 3});
    const std::vector<Ref<VKZBike>> bikes = Bikes();
    ASSERT_GE(bikes.size(), 2u);
    const Color colours[] = {BodyColour(*bikes[0]), BodyColour(*bikes[1])};
    EXPECT_GT(colours[0].A, 0.0f) << "the bike is in the picture";
    EXPECT_GT(Math::Distance(colours[0].Rgb(), colours[1].Rgb()), 0.15f)
        << "#" << colours[0].ToHex() << " and #" << colours[1].ToHex();
}

TEST_F(VehicleEffectsRaceTest, AtHighTheFollowedBikesPaintMirrorsWhatSurroundsItThroughItsProbe) {
    BootToMenu();
    const Velmora::QualitySystem& quality = *Velmora::QualitySystem::Instance();
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue(quality.settingVariable, ObjectId("high"));
    GoToRace({.Riders = 1});
    const Ref<VKZBike> bike = HumanBike();
    const Ref<ReflectionProbe> probe =
        bike->Owner().GetComponentInChildren<Velmora::VehicleReflections>()->ReflectionsProbe;
    ASSERT_TRUE(probe && probe->IsActiveAndEnabled());
    const auto [eye, target] = Beside(*bike);
    // How much nearer magenta the second picture is than the first, summed over its pixels.
    const auto magenta = [](const Image& one, const Image& other) {
        double sum = 0.0;
        for (int y = 0; y < one.Height; ++y)
            for (int x = 0; x < one.Width; ++x) {
                const Vec3 change = other.At(x, y).Rgb() - one.At(x, y).Rgb();
                sum += 0.5 * (change.x + change.z) - change.y;
            }
        return sum;
    };
    RunFrames(8);
    const Image plain = LookAt(eye, target);

    // A magenta wall behind the camera, out of its sight: only the bike's mirror shows it, once the probe has drawn
    // its six faces again.
    const Ref<SceneObject> wall =
        Spawn("{scale: [0.5, 8, 16], MeshRenderer: {Mesh: 'shapes/basic.shapes#Cube', Materials: [{Shader:"
              " shaders/unlit.shader, Values: {_BaseColor: '#ff00ff'}}]}}");
    wall->GetTransform().SetPose(eye + bike->GetTransform().Right() * 3.0f, bike->GetTransform().Rotation());
    RunFrames(8);
    const Image mirrored = LookAt(eye, target);
    const double mirroredWall = magenta(plain, mirrored);

    // Without its probe the bike mirrors the sky alone, wall or none.
    probe->SetEnabled(false);
    RunFrames(2);
    const Image withWall = LookAt(eye, target);
    wall->SetActive(false);
    RunFrames(2);
    const double unmirroredWall = magenta(LookAt(eye, target), withWall);
    EXPECT_GT(mirroredWall, 2.0);
    EXPECT_GT(mirroredWall, 5.0 * std::abs(unmirroredWall)) << unmirroredWall;
}

/// The player's bike, ridden by the mind until it is at speed, then held by its brakes: the rear wheel locks.
class LockedWheelTest : public VehicleEffectsRaceTest {
public:
    void RideAndLock() {
        GoToRace({.Riders = 1});
        RunUntilStart();
        Human()->SetAIControlled(true);
        Bike = HumanBike();
        ASSERT_TRUE(RunUntil([&] { return Bike->GetVehicleDataProvider()->GetSpeed() > 20.0f; }, 30.0));
        // All of the brake on the rear, and none of the help that keeps it turning: it locks.
        Brightwhirl::Ibisco::BikeController& controller = *Bike->BikeController;
        controller.RearBrakeSettings = {.MaxLongitudinalSlip = 1e6f, .MaxLateralSlip = 1e6f};
        controller.BrakeRepartionFront = 0.0f;
        controller.MaxBrake = 4000.0f;
        Human()->SetAIControlled(false);
        Input::Script().Press(Key::Down);
    }

    Velmora::WheelState Rear() const {
        Velmora::WheelState state;
        Bike->GetVehicleDataProvider()->GetWheelState(static_cast<int>(Velmora::BikeWheelsVehicleIndex::Rear), state);
        return state;
    }

    Ref<VKZBike> Bike;
};

TEST_F(LockedWheelTest, LeavesDarkerRoadBehindItThatStaysWhereItWasLaid) {
    RideAndLock();
    const Ref<Velmora::Skidmarks> marks = Velmora::Skidmarks::Instance();
    ASSERT_TRUE(marks);
    const int before = marks->NextIndex(); // the start leaves a few, from the spinning rear wheel
    ASSERT_TRUE(RunUntil([&] { return marks->NextIndex() > before + 20; }, 5.0)) << "the locked wheel marks the road";
    const int slot = marks->NextIndex() - 10;
    const Vec3 laid = marks->Sections()[slot].Pos;
    RunSeconds(2.0);
    EXPECT_EQ(marks->Sections()[slot].Pos, laid);

    const Vec3 eye = laid + Vec3(0, 2.5f, 0) - 2.5f * Bike->GetTransform().Forward();
    const Image with = LookAt(eye, laid);
    marks->GetComponent<MeshRenderer>()->SetEnabled(false);
    const Image without = LookAt(eye, laid);
    marks->GetComponent<MeshRenderer>()->SetEnabled(true);
    const Color markWith = Middle(with, 0.05f), markWithout = Middle(without, 0.05f);
    EXPECT_LT(markWith.ToLinear().Luminance(), 0.7f * markWithout.ToLinear().Luminance())
        << "#" << markWith.ToHex() << " over #" << markWithout.ToHex();
    const Color beside = Middle(with, 1.0f), besideWithout = Middle(without, 1.0f);
    EXPECT_LT(beside.ToLinear().Luminance(), besideWithout.ToLinear().Luminance()) << "and darker overall";
}

TEST_F(LockedWheelTest, SmokesOverTheRearWheel) {
    RideAndLock();
    const auto rear =
        Bike->Owner().FindChild("TyreEffects")->FindChild("Rear")->GetComponent<Velmora::Gfx::WheelParticlesManager>();
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto emitter = rear->GetParticlesController();
            return emitter && emitter->RootParticleSystem->ParticleCount() > 5; // the low level emits under a third
        },
        5.0))
        << "smoke from the road";

    const Vec3 wheel = Rear().collision.point + Vec3(0, 0.4f, 0);
    const Vec3 eye = wheel + Bike->GetTransform().Right() * 3.0f - Bike->GetTransform().Forward() * 2.0f;
    const auto systems = Bike->Owner().GetComponentsInChildren<ParticleSystem>();
    const Image with = LookAt(eye, wheel);
    for (const Ref<ParticleSystem>& system : systems)
        system->SetEnabled(false);
    const Image without = LookAt(eye, wheel);
    const Color smoke = Covered(with, without, 0.03f);
    EXPECT_GT(smoke.A, 0.0f) << "smoke is in the picture";
    const Vec3 rgb = smoke.Rgb();
    EXPECT_LT(std::max({rgb.x, rgb.y, rgb.z}) - std::min({rgb.x, rgb.y, rgb.z}), 0.12f) << "grey: #" << smoke.ToHex();
}

TEST_F(VehicleEffectsRaceTest, InTheRainTheWheelsSprayAndTheRainRidesWithThePlayer) {
    GoToRace({.Riders = 1, .Weather = "Rainy"});
    RunUntilStart();
    Human()->SetAIControlled(true);
    const Ref<VKZBike> bike = HumanBike();
    ASSERT_TRUE(RunUntil([&] { return bike->GetVehicleDataProvider()->GetSpeed() > 15.0f; }, 30.0));
    RunSeconds(1.0);

    const auto rear =
        bike->Owner().FindChild("TyreEffects")->FindChild("Rear")->GetComponent<Velmora::Gfx::WheelParticlesManager>();
    const Ref<Velmora::Gfx::WheelParticlesController> spray = rear->GetParticlesController();
    ASSERT_TRUE(spray);
    EXPECT_EQ(spray->Owner().Name(), "spray");
    EXPECT_GT(spray->RootParticleSystem->ParticleCount(), 10) << "a rolling wheel sprays without slipping";

    const Ref<Velmora::VehicleRainController> rain = FindComponent<Velmora::VehicleRainController>();
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->Vehicle, Ref<Velmora::Vehicle>(bike));
    EXPECT_GT(rain->GetSpeedFraction(), 0.2f);
    EXPECT_GT(
        Math::Dot(rain->GetTransform().Position() - bike->GetTransform().Position(), bike->GetTransform().Forward()),
        1.0f)
        << "ahead of the bike";
    EXPECT_GT(rain->RainParticle->ParticleCount(), 100);

    // The rain and the spray are pale streaks and puffs over the bike and the road behind it.
    const Vec3 wheel = rear->GetParticlesController()->RootParticleSystem->GetTransform().Position() + Vec3(0, 0.4f, 0);
    const Vec3 eye =
        wheel + bike->GetTransform().Right() * 3.0f - bike->GetTransform().Forward() * 3.0f + Vec3(0, 0.5f, 0);
    const Image with = LookAt(eye, wheel);
    for (const Ref<ParticleSystem>& system : FindComponents<ParticleSystem>())
        system->SetEnabled(false);
    const Image without = LookAt(eye, wheel);
    const Color wet = Covered(with, without, 0.03f);
    EXPECT_GT(wet.A, 0.0f) << "spray and rain are in the picture";
    EXPECT_GT(wet.ToLinear().Luminance(), Covered(without, with, 0.03f).ToLinear().Luminance()) << "paler";
}

} // namespace
} // namespace Orvo::VKZ
