/*
 * Checks what a change of weather does to a scene, first by state and then by picture. The first
 * tests spawn a small stage, run the weather system on it through one helper, and read back
 * material names, fog, sun, flare and grading. One test leaves the weather aside and checks the
 * geometry and the texture's lifetime of the planar reflection that wet roads use. The picture
 * tests start a real race at high quality, wait for the weather event, capture frames and compare
 * their mean colours with a range for each look.
 */
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/WeatherRecords.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/LensFlare.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/device/Window.h"
#include "platform/graphics/pipeline/RenderScene.h"
#include "race/track/TrackManager.h"
#include "render/pipeline/PlayerCamera.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/PostProcessCameraData.h"
#include "support/game/GameTest.h"
#include "support/game/RaceTest.h"
#include "visuals/quality/PostProcessQualityController.h"
#include "visuals/reflection/PlanarReflection.h"
#include "visuals/weather/WeatherSystem.h"

namespace Orvo::VKZ {
namespace {

// Road mixes two slots that the rain maps with Rail, which no weather maps, so a swap that touches
// too much shows up. Field's Land appears in the sunny list alone. Both SunLight and LensFlare
// point at the one Sun object.
constexpr std::string_view Stage = R"(
    children:
      Sun: {Light: {Tint: "#ffffff", Intensity: 1}, LensFlare: {Material: materials/flare}}
      Sky: {Environment: {Sky: materials/sky}}
      Weather:
        WeatherSystem:
          SunLight: ../Sun
          LensFlare: ../Sun
          weatherInitedGameEvent: events/race#WeatherInited
          Data:
            - WeatherId: Rainy
              MaterialsMappings:
                - {first: materials/circuit#Asphalt, second: materials/circuit#WetAsphalt}
                - {first: materials/circuit#Grass, second: materials/circuit#WetGrass}
                - {first: materials/sky, second: materials/overcast-sky}
            - WeatherId: Sunny
              MaterialsMappings: [{first: materials/circuit#Land, second: materials/circuit#Gravel}]
      Road: {MeshRenderer: {Materials: [materials/circuit#Asphalt, materials/circuit#Rail, materials/circuit#Grass]}}
      Field: {MeshRenderer: {Materials: [materials/circuit#Land]}}
      Grading: {PostProcessCameraData: {}, PostProcessQualityController: {PostProcessCameraData: [.]}})";

class WeatherTest : public GameTest {
protected:
    // The stage brings its own weather system, so the instance is fetched after the spawn and two
    // frames.
    WeatherTest() {
        BootToMenu();
        stage = Spawn(Stage);
        RunFrames(2);
        system = WeatherSystem::Instance();
    }

    /// Applies and runs until the callback, which must come once.
    void Apply(std::string_view weather, std::string_view timeOfDay) {
        // The callback holds a reference to this local, so it has to come within the three frames
        // below.
        int calls = 0;
        system->PlayerInit(Assets().Load<DBWeather>(fmt::format("database/conditions#{}", weather)),
                           Assets().Load<DBTimeOfDay>(fmt::format("database/conditions#{}", timeOfDay)),
                           [&] { ++calls; });
        RunFrames(3);
        // A failed assertion leaves this helper but not the test that called it, whose own
        // expectations still run.
        ASSERT_EQ(calls, 1);
    }

    // Names come in slot order, so a test can see which slot was swapped. Each slot must hold a
    // material, as it is dereferenced here; the test with an empty slot reads the others directly.
    std::vector<std::string> MaterialsOf(std::string_view object) const {
        std::vector<std::string> names;
        for (const Asset<Material>& material : stage->FindChild(object)->GetComponent<MeshRenderer>()->Materials)
            names.push_back(material->AssetName());
        return names;
    }

    // These return the live components, so a value needed for a comparison must be copied before
    // Apply.
    const Environment& Sky() const { return *stage->FindChild("Sky")->GetComponent<Environment>(); }
    const Light& Sun() const { return *stage->FindChild("Sun")->GetComponent<Light>(); }
    const LensFlare& Flare() const { return *stage->FindChild("Sun")->GetComponent<LensFlare>(); }
    // Gives an empty name when no grading is chosen, so that a comparison fails with a readable
    // message instead of dereferencing null.
    std::string Grading() const {
        const Asset<ColorGradingSettings> grading =
            stage->FindChild("Grading")->GetComponent<Velmora::PostProcessCameraData>()->ColorGradingSettings();
        return grading ? grading->AssetName() : "";
    }

    Ref<SceneObject> stage;
    Ref<WeatherSystem> system;
};

TEST_F(WeatherTest, RainSwapsOnlyTheMappedSlotsAndSetsFogSunAndTheOvercastGrading) {
    const auto announced = Assets().Load<WeatherGameEvent>("events/race#WeatherInited");
    // Cleared first, so the pointer check at the end can pass only if this run announced its
    // weather.
    announced->Weather = nullptr;
    Apply("Rainy", "Sunset");

    EXPECT_THAT(MaterialsOf("Road"), testing::ElementsAre("WetAsphalt", "Rail", "WetGrass"));
    EXPECT_THAT(MaterialsOf("Field"), testing::ElementsAre("Land")) << "its pair is another weather's";
    EXPECT_EQ(Sky().Sky->AssetName(), "overcast-sky");

    // The expected fog comes from the record itself, so retuning the rain's distances does not
    // break the test.
    const auto& rain = *Assets().Load<VKZDBWeather>("database/conditions#Rainy");
    EXPECT_TRUE(Sky().Fog);
    EXPECT_EQ(Sky().FogEnd, rain.Fog.distance.x) << "the first distance is the end";
    EXPECT_EQ(Sky().FogStart, rain.Fog.distance.y);
    EXPECT_EQ(Sun().Intensity, 0.35f) << "the sunset's entry";
    EXPECT_FALSE(Flare().IsEnabled()) << "no glare under cloud";
    EXPECT_EQ(Sky().ReflectionIntensity, 0.6f);
    EXPECT_EQ(Grading(), "LowOvercastSunset");
    EXPECT_EQ(announced->Weather.Get(), &rain);
}

// The occlusion switches off the renderers that the camera's cell cannot see; they come back into view in the rain.
TEST_F(WeatherTest, RainAlsoSwapsTheSlotsOfARendererThatIsSwitchedOffButNotThoseOfAnInactiveObject) {
    stage->FindChild("Road")->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Field gets a material that the rain does map. With its usual Land it would stay unchanged
    // whether or not the inactive object was visited.
    stage->FindChild("Field")->GetComponent<MeshRenderer>()->Materials = {
        Assets().Load<Material>("materials/circuit#Asphalt")};
    stage->FindChild("Field")->SetActive(false);
    Apply("Rainy", "Default");
    EXPECT_THAT(MaterialsOf("Road"), testing::ElementsAre("WetAsphalt", "Rail", "WetGrass"));
    EXPECT_THAT(MaterialsOf("Field"), testing::ElementsAre("Asphalt"));
}

TEST_F(WeatherTest, SunshineKeepsTheScenesHazeAndSunAndTakesTheClearGrading) {
    // A copy, since Sky() refers to the live component and would otherwise be compared with
    // itself.
    const float fogEnd = Sky().FogEnd;
    Apply("Sunny", "Morning");
    EXPECT_THAT(MaterialsOf("Road"), testing::ElementsAre("Asphalt", "Rail", "Grass"));
    EXPECT_THAT(MaterialsOf("Field"), testing::ElementsAre("Gravel"));
    EXPECT_EQ(Sky().FogEnd, fogEnd) << "sunny weather leaves the fog to the sky";
    EXPECT_EQ(Sun().Intensity, 1.0f);
    EXPECT_TRUE(Flare().IsEnabled());
    EXPECT_EQ(Grading(), "LowMorning");
    EXPECT_EQ(TakeWarnings("Unable to find postprocess settings"), 0);
}

TEST_F(WeatherTest, ACopiedMaterialIsSwappedAsItsOriginalAndAnEmptySlotIsReported) {
    // A clone is another object than the mapped material, so it can match by name alone. The
    // padded name with its suffix has to be reduced to "Asphalt" for that.
    auto copy = Clone(Assets().Load<Material>("materials/circuit#Asphalt"));
    copy->SetAssetName(" Asphalt (Instance) ");
    // The empty slot comes first, so the copy is reached only if the swap goes on past it.
    stage->FindChild("Field")->GetComponent<MeshRenderer>()->Materials = {nullptr, copy};
    Apply("Rainy", "Default");
    // By its path: a circuit has many objects of one name.
    EXPECT_EQ(TakeWarnings("Weather System found MeshRenderer with null material, " + stage->Path() + "/Field"), 1);
    // The empty slot stays in place, so the later slots keep their indices.
    const auto& slots = stage->FindChild("Field")->GetComponent<MeshRenderer>()->Materials;
    EXPECT_EQ(slots[0], nullptr);
    EXPECT_EQ(slots[1]->AssetName(), "WetAsphalt");
}

TEST_F(WeatherTest, AWeatherOfAnotherKindAppliesNothingAndCallsBackAtOnce) {
    int calls = 0;
    // No frames run before the check, so the callback must come from inside the call, even with no
    // time of day.
    system->PlayerInit(MakeAsset<DBWeather>(), nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(MaterialsOf("Road"), testing::ElementsAre("Asphalt", "Rail", "Grass"));
}

// The camera under the plane sees what the player's would see in it.
TEST_F(WeatherTest, ThePlanarReflectionsCameraIsThePlayersMirroredInThePlane) {
    const Ref<PlanarReflection> mirror = Spawn<PlanarReflection>(R"(
        PlanarReflection: {PlaneTransform: ./Plane, RenderResolutionScale: 0.5}
        children:
          Plane: {position: [0, 2, 0]})");
    Graphics::Get().Settings().PlanarReflections = true; // as at high quality
    const Ref<Camera> player = Spawn<Camera>("{position: [3, 5, -4], rotation: [20, 30, 0], Camera: {Depth: 2}}");
    // Set before the frames run, as the reflection takes its view from this camera.
    Velmora::PlayerCamera::Main = player;
    RunFrames(2);

    // The plane lies level at y = 2, so a height of 5 becomes 2 * 2 - 5 = -1, x stays at 3 and the
    // view's vertical part changes sign.
    const Transform& eye = mirror->ReflectionCamera->GetTransform();
    EXPECT_NEAR(eye.Position().y, -1.0f, 1e-4f) << "3 m above the plane, so 3 m below it";
    EXPECT_NEAR(eye.Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(eye.Forward().y, -player->GetTransform().Forward().y, 1e-4f);
    // Mirroring alone reverses handedness and would give -1 here.
    EXPECT_NEAR(glm::dot(eye.Up(), glm::cross(eye.Forward(), eye.Right())), 1.0f, 1e-4f) << "a proper rotation";
    // One below the player's depth of 2.
    EXPECT_EQ(mirror->ReflectionCamera->Depth, 1.0f);
    const Vec2i display = Graphics::DisplaySize();
    // The scale of 0.5 is checked with integer division, so an odd size rounds down: 181 rows give
    // 90.
    EXPECT_EQ(mirror->ReflectionTexture->Size(), Vec2i(display.x / 2, display.y / 2));
    EXPECT_EQ(Graphics::Globals().GetTexture("_ReflectionTex").Get(), mirror->ReflectionTexture.Get());
    EXPECT_EQ(TakeWarnings("can't get CameraResolutionScaler"), 1) << "once for the camera";

    // Disabling must release the texture and the global at once, since no frame runs before the
    // checks. Enabling again is given a frame to bring the texture back.
    mirror->SetEnabled(false);
    EXPECT_EQ(mirror->ReflectionTexture, nullptr);
    EXPECT_FALSE(mirror->ReflectionCamera->IsActiveAndEnabled());
    EXPECT_EQ(Graphics::Globals().GetTexture("_ReflectionTex"), nullptr) << "no texture of the pool's";
    mirror->SetEnabled(true);
    RunFrames();
    EXPECT_NE(mirror->ReflectionTexture, nullptr);
    EXPECT_EQ(TakeWarnings("can't get CameraResolutionScaler"), 0);

    // The component is still enabled here, so the setting alone has to drop the texture.
    Graphics::Get().Settings().PlanarReflections = false; // as at low quality
    RunFrames();
    EXPECT_EQ(mirror->ReflectionTexture, nullptr);
}

/// The shipped circuits at the start, drawn. What a player sees of each weather and time of day.
class WeatherPictureTest : public RaceTest {
protected:
    struct Picture {
        Vec3 Mean;      ///< Of the whole frame.
        float RoadDiff; ///< How much the road under the bikes changes when the reflection is switched off.
    };

    Picture Take(std::string_view weather, std::string_view timeOfDay) {
        // Runs before the boot. A renderer already at 320 by 180 is kept, so later looks can share
        // it.
        if (!Runtime::Find<Graphics>() || Graphics::DisplaySize() != Vec2i(320, 180))
            Runtime::Install<Graphics>(OpenWindow({.Size = {320, 180}, .Offscreen = true}));
        BootToMenu();
        const QualitySystem& quality = *QualitySystem::Instance();
        PlayerDataSystem::GetContainer<SettingsData>()->SetValue(quality.settingVariable, ObjectId("high"));
        const auto dressed = Assets().Load<WeatherGameEvent>("events/race#WeatherInited");
        // A weather left from an earlier look would end the wait below at once, before this
        // circuit is dressed.
        dressed->Weather = nullptr;
        GoToRace({.Riders = 6, .Weather = std::string(weather), .TimeOfDay = std::string(timeOfDay)});
        EXPECT_TRUE(RunUntil([&] { return dressed->Weather != nullptr; }, 30.0)) << "the circuit is dressed";
        RunFrames(2);
        // Zeroed, so RoadDiff is exactly 0 when the track's reflection is off, which the dry looks
        // compare without a tolerance.
        Picture picture{};
        const Image frame = Draw();
        picture.Mean = MeanOf(frame, 0, frame.Height);
        if (const Ref<TrackManager> track = TrackManager::Instance(); track->AsphaltPlanarReflection->IsEnabled()) {
            track->AsphaltPlanarReflection->SetEnabled(false);
            const Image dry = Draw();
            // Compares the mean colour of the bottom third, rows 0 to 59 of 180. A shift of 0.01
            // in each channel gives a length of about 0.017. Opposite changes within the area
            // cancel out, as the means are taken first.
            picture.RoadDiff = glm::length(MeanOf(frame, 0, frame.Height / 3) - MeanOf(dry, 0, dry.Height / 3));
        }
        return picture;
    }

    Image Draw() {
        Image frame;
        // The capture is requested before the frame runs and fills the local by reference, so it
        // must be delivered during RunFrames.
        Graphics::Get().CaptureNextFrame([&](const Image& image) { frame = image; });
        RunFrames();
        return frame;
    }

    /// Rows from the bottom.
    static Vec3 MeanOf(const Image& image, int fromRow, int toRow) {
        // The end row is exclusive, and the range must not be empty because the sum is divided by
        // its pixel count.
        Vec3 sum(0.0f);
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.Width; ++x)
                sum += image.At(x, y).Rgb();
        return sum / static_cast<float>((toRow - fromRow) * image.Width);
    }
};

struct Look {
    std::string Weather;
    std::string TimeOfDay;
    float Brightness[2]; ///< The frame's mean, from and to.
    // Mean blue minus mean red, not a ratio; below zero is warm. A mean of (0.44, 0.42, 0.41)
    // gives -0.03 and a brightness of about 0.423, which fits plain sunshine. The sunset's range
    // ends at -0.055, below sunshine's start of -0.045, so one picture cannot pass as both.
    float BlueOverRed[2];
    bool Mirrors;
};

class WeatherPictures : public WeatherPictureTest, public testing::WithParamInterface<Look> {};

TEST_P(WeatherPictures, ChangeTheLightItsColourAndTheRoad) {
    const Look& look = GetParam();
    const Picture picture = Take(look.Weather, look.TimeOfDay);
    const float brightness = (picture.Mean.x + picture.Mean.y + picture.Mean.z) / 3.0f;
    // Both bounds are exclusive.
    EXPECT_THAT(brightness, testing::AllOf(testing::Gt(look.Brightness[0]), testing::Lt(look.Brightness[1])));
    EXPECT_THAT(picture.Mean.z - picture.Mean.x,
                testing::AllOf(testing::Gt(look.BlueOverRed[0]), testing::Lt(look.BlueOverRed[1])));
    if (look.Mirrors)
        EXPECT_GT(picture.RoadDiff, 0.01f) << "the bikes in the wet road";
    else
        EXPECT_EQ(picture.RoadDiff, 0.0f);
}

// The start at Aldmere at high quality: sunshine is bright and warm, rain darker, grey and mirroring, and the sunset
// warmer still.
INSTANTIATE_TEST_SUITE_P(, WeatherPictures,
                         testing::Values(Look{"Sunny", "Default", {0.38f, 0.5f}, {-0.045f, 0.0f}, false},
                                         Look{"Rainy", "Default", {0.2f, 0.35f}, {-0.01f, 0.05f}, true},
                                         Look{"Sunny", "Sunset", {0.3f, 0.4f}, {-0.2f, -0.055f}, false}),
                         [](const auto& info) { return info.param.Weather + info.param.TimeOfDay; });

} // namespace
} // namespace Orvo::VKZ
