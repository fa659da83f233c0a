/*
 * Bakes the sky into a cube texture and checks that the scene reflects it, by drawing a mirror and
 * reading one of its pixels. The sky is blue and the wall behind the camera red, so the stronger
 * channel tells what the bake captured. A bake takes several frames and has a temporary probe
 * object while it runs, so the tests wait for that object to vanish before they draw.
 */
#include "db/TrackRecords.h"
#include "db/WeatherGameEvent.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ReflectionProbe.h"
#include "render/pipeline/Fixtures.h"
#include "visuals/weather/WeatherSystem.h"

namespace Orvo::Velmora {
namespace {

/// A mirror ahead of the camera, outside every probe, with a red wall behind the camera and a blue sky.
class SkyBakeTest : public DrawnFrameTest {
protected:
    SkyBakeTest() {
        // The bake depends on this setting, and the last test turns it off to see the bake
        // refused.
        Graphics::Get().Settings().RealtimeReflectionProbes = true;
        View = Spawn<Camera>("Camera: {}");
        Sky = Spawn<Environment>(
            "Environment: {Sky: materials/sky, Zenith: '#0000ff', Horizon: '#0000ff', CloudCover: -1, Fog: false}");
        Spawn("{position: [0, 0, 3], scale: [4, 3, 1], MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials:"
              " [{Shader: shaders/lit.shader, Keywords: [GLOSSY], Values: {_BaseColor: '#ffffff', _Gloss: 1,"
              " _Metallic: 1}}]}}");
        Spawn("{position: [0, 0, -10], scale: [40, 40, 1], MeshRenderer: {Mesh: 'shapes/basic.shapes#Cube',"
              " Materials: [{Shader: shaders/unlit.shader, Values: {_BaseColor: '#ff0000'}}]}}");
        Weather = Spawn<WeatherSystem>("WeatherSystem: {EnvReflectionResolution: UltraLow}");
    }

    /// Bakes, and gives the mirror's colour at its centre.
    Color Bake() {
        // The wait is limited to two seconds. A bake that does not end is reported, and the frame
        // is still drawn.
        Weather->EditorBakeSky();
        if (!RunUntil([&] { return !FindObject("EnvReflections"); }, 2.0))
            ADD_FAILURE() << "the bake did not end";
        const Image frame = Draw();
        const Vec3 pixel = View->WorldToScreen({0.3f, 0.2f, 3});
        return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    // Looks the object up through its probe and gives null when there is none, which the callers
    // take as "no bake is running".
    static Ref<SceneObject> FindObject(std::string_view name) {
        for (const Ref<ReflectionProbe>& probe : FindComponents<ReflectionProbe>(true))
            if (probe->ObjectName() == name)
                return probe->Owner();
        return nullptr;
    }

    Ref<Camera> View;
    Ref<Environment> Sky;
    Ref<WeatherSystem> Weather;
};

TEST_F(SkyBakeTest, TheCapturedSkyIsTheScenesReflectionAndTheMaskAddsWhatItNames) {
    // The culling mask has not been set here, so the wall is left out although it stands where the
    // mirror looks.
    const Color skyOnly = Bake();
    ASSERT_TRUE(Weather->SkyboxReflection);
    EXPECT_EQ(Weather->SkyboxReflection->Dimension(), TextureDimension::Cube);
    EXPECT_EQ(Weather->SkyboxReflection->Width(), 64);
    EXPECT_EQ(Sky->CustomReflection, Weather->SkyboxReflection);
    EXPECT_EQ(Sky->ReflectionMode, DefaultReflectionMode::Custom);
    EXPECT_GT(skyOnly.B, 2.0f * skyOnly.R) << "#" << skyOnly.ToHex() << ": an empty mask captures the sky alone";

    Weather->SkyboxCullingMask = LayerMask::All();
    // Holding the first cube keeps it alive, so that the comparison with the new one means
    // something.
    const Asset<RenderTexture> first = Weather->SkyboxReflection;
    const Color withWall = Bake();
    EXPECT_NE(Weather->SkyboxReflection, first) << "a new bake replaces the old cube";
    EXPECT_GT(withWall.R, 2.0f * withWall.B) << "#" << withWall.ToHex();

    // Both the weather and the environment must let go of the cube, as the environment was given
    // the same one.
    Weather->ReleaseSkyReflections();
    EXPECT_FALSE(Weather->SkyboxReflection);
    EXPECT_FALSE(Sky->CustomReflection);
}

TEST_F(SkyBakeTest, WithoutRealtimeProbesAWeatherCapturesNothingAndTheOldReflectionStays) {
    // Makes a reflection while probes are still allowed, so that there is an old one to keep.
    Bake();
    const Asset<RenderTexture> kept = Weather->SkyboxReflection;
    Graphics::Get().Settings().RealtimeReflectionProbes = false;
    int calls = 0;
    // The callback has to come even though nothing is baked, or whoever waits for the weather
    // would wait for ever. It comes once, along with one warning.
    Weather->PlayerInit(Assets().Load<DBWeather>("database/conditions#Sunny"),
                        Assets().Load<DBTimeOfDay>("database/conditions#Midday"), [&] { ++calls; });
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeWarnings("cannot bake realtime reflection probe cause it's disabled in quality settings"), 1);
    EXPECT_EQ(Weather->SkyboxReflection, kept);
    EXPECT_EQ(Sky->CustomReflection, kept);
    EXPECT_FALSE(FindObject("EnvReflections"));
}

} // namespace
} // namespace Orvo::Velmora
