/*
 * Checks realtime reflection probes in two ways. ProbeDrawings records frames and counts the cube
 * faces copied in each, to follow how a drawing is spread over time and when its result is shown.
 * ProbePixels draws for real and looks at the colours in a mirror, first from a probe around it
 * and then from the scene's own cube. Probes need frames to do their work, so both kinds of test
 * depend on how many frames run between a change and its check.
 */
#include "platform/graphics/ReflectionProbe.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/Fixtures.h"

namespace Orvo::Velmora {
namespace {

class ProbeDrawings : public RecordedFrameTest {
protected:
    ProbeDrawings() {
        Graphics::Get().Settings().RealtimeReflectionProbes = true;
        Spawn("Camera: {}");
        // The name Box is what CopiedFaces searches for. With ViaScripting nothing is drawn until
        // RenderProbe is called.
        Probe = Spawn<ReflectionProbe>("{name: Box, ReflectionProbe: {Mode: Realtime, RefreshMode: ViaScripting}}");
    }

    /// The faces copied into the probe's cube in the frame.
    int CopiedFaces() {
        // Record runs a frame, so each call moves the probe's drawing on by one; calling it twice
        // to look at the same frame would skip one.
        return static_cast<int>(std::ranges::count_if(
            Record().Copies, [](const std::string& copy) { return copy.find("> Box probe:") != std::string::npos; }));
    }

    Ref<ReflectionProbe> Probe;
};

TEST_F(ProbeDrawings, TimeSlicingSpreadsTheSixFacesAndTheCubeShowsOnlyWhenWhole) {
    struct Case {
        ReflectionProbeTimeSlicingMode Mode;
        std::vector<int> FacesByFrame; ///< Until the drawing is finished, in its last frame.
    };
    using enum ReflectionProbeTimeSlicingMode;
    for (const Case& slicing :
         {Case{NoTimeSlicing, {6}}, Case{AllFacesAtOnce, {6, 0}}, Case{IndividualFaces, {1, 1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(static_cast<int>(slicing.Mode));
        Probe->TimeSlicingMode = slicing.Mode;
        // In later rounds this is the cube from the mode before, which must stay on show until the
        // new one is whole.
        const Asset<Texture> before = Probe->ShownTexture();
        const int id = Probe->RenderProbe();
        for (size_t frame = 0; frame < slicing.FacesByFrame.size(); ++frame) {
            // These two checks come before CopiedFaces runs the frame, so they see the state the
            // previous frame left. With AllFacesAtOnce all six faces are copied in the first
            // frame, yet the drawing counts as finished only after the second.
            EXPECT_FALSE(Probe->IsFinishedRendering(id));
            EXPECT_EQ(Probe->ShownTexture(), before) << "a half-drawn cube never shows";
            EXPECT_EQ(CopiedFaces(), slicing.FacesByFrame[frame]) << "frame " << frame;
        }
        EXPECT_TRUE(Probe->IsFinishedRendering(id));
        ASSERT_TRUE(Probe->ShownTexture());
        EXPECT_NE(Probe->ShownTexture(), before);
        EXPECT_EQ(Probe->ShownTexture()->Dimension(), TextureDimension::Cube);
        EXPECT_EQ(CopiedFaces(), 0) << "nothing more is drawn until it is asked for";
    }
}

TEST_F(ProbeDrawings, ADrawingAskedForMeanwhileFollowsAndEveryFrameNeverStops) {
    Probe->TimeSlicingMode = ReflectionProbeTimeSlicingMode::IndividualFaces;
    const int first = Probe->RenderProbe();
    // A drawing of single faces takes six frames. The second is asked for after two, so four more
    // finish the first, and it then needs six of its own.
    RunFrames(2);
    const int second = Probe->RenderProbe();
    RunFrames(4);
    EXPECT_TRUE(Probe->IsFinishedRendering(first));
    EXPECT_FALSE(Probe->IsFinishedRendering(second));
    RunFrames(6);
    EXPECT_TRUE(Probe->IsFinishedRendering(second));
    EXPECT_EQ(CopiedFaces(), 0);

    Probe->RefreshMode = ReflectionProbeRefreshMode::EveryFrame;
    // Eight frames are more than one round of six, so a pause between rounds would show up as a
    // frame with no face.
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_EQ(CopiedFaces(), 1);
}

TEST_F(ProbeDrawings, WithRealtimeProbesOffADrawingEndsAtOnceAndDrawsNothing) {
    Graphics::Get().Settings().RealtimeReflectionProbes = false;
    Probe->TimeSlicingMode = ReflectionProbeTimeSlicingMode::IndividualFaces;
    const int id = Probe->RenderProbe();
    EXPECT_EQ(CopiedFaces(), 0);
    // One frame has run, too few for six single faces, so the drawing has ended without being
    // carried out. Its id still reports an end, and a caller waiting on it is not left hanging.
    EXPECT_TRUE(Probe->IsFinishedRendering(id));
    EXPECT_FALSE(Probe->ShownTexture());
}

/// A camera at the origin looks at a mirror 3 m ahead, inside a probe, with four coloured walls behind the camera.
class ProbePixels : public DrawnFrameTest {
protected:
    ProbePixels() {
        Graphics::Get().Settings().RealtimeReflectionProbes = true;
        View = Spawn<Camera>("Camera: {Clear: SolidColor, Background: '#000000'}");
        Mirror = Spawn<MeshRenderer>(
            "{position: [0, 0, 3], scale: [4, 3, 1], MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials:"
            " [{Shader: shaders/lit.shader, Keywords: [GLOSSY], Values: {_BaseColor: '#ffffff', _Gloss: 1,"
            " _Metallic: 1}}]}}");
        // Each wall is 6 wide and centred 3 from both axes, so the four fill the quadrants and
        // meet in the middle. Walls[0] is the green one at the top right, which a test below
        // repaints.
        for (const auto& [x, y, color] : {std::tuple(3, 3, "#00ff00"), std::tuple(-3, 3, "#ff0000"),
                                          std::tuple(3, -3, "#0000ff"), std::tuple(-3, -3, "#ffffff")})
            Walls.push_back(Spawn<MeshRenderer>(fmt::format(
                "{{position: [{}, {}, -5], scale: [6, 6, 1], MeshRenderer: {{Mesh: 'shapes/basic.shapes#Cube',"
                " Materials: [{{Shader: shaders/unlit.shader, Values: {{_BaseColor: '{}'}}}}]}}}}",
                x, y, color)));
    }

    // Where it stands by default, the box of 6 by 6 by 2 reaches from z 1.5 to 3.5 and encloses
    // the mirror at 3. All six faces are drawn anew in every frame, so a change in the scene needs
    // no further call.
    Ref<ReflectionProbe> AddProbe(Vec3 position = {0, 0, 2.5f}) {
        return Spawn<ReflectionProbe>(fmt::format(
            "{{position: [{}, {}, {}], ReflectionProbe: {{Mode: Realtime, RefreshMode: EveryFrame, TimeSlicingMode:"
            " NoTimeSlicing, Size: [6, 6, 2], Resolution: 64, ClearFlags: SolidColor, BackgroundColor: '#000000'}}}}",
            position.x, position.y, position.z));
    }

    Color At(const Image& frame, Vec3 point) const {
        const Vec3 pixel = View->WorldToScreen(point);
        return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    /// The colour scaled to its brightest channel, or black where it is dark.
    static Color Hue(Color color) {
        // Lets a dim reflection be compared by colour alone: (0.2, 0.4, 0.1) becomes (0.5, 1,
        // 0.25). Below 0.1 the division would blow noise up into a strong colour.
        const float most = std::max({color.R, color.G, color.B});
        return most < 0.1f ? Color::Black : Color(color.R / most, color.G / most, color.B / most);
    }

    Ref<Camera> View;
    Ref<MeshRenderer> Mirror;
    std::vector<Ref<MeshRenderer>> Walls;
};

TEST_F(ProbePixels, AGlossyMirrorShowsWhatSurroundsItsProbeTheRightWayRoundAndFollowsIt) {
    Draw();
    const Image plain = Draw();
    AddProbe();
    // Gives the probe time to draw its cube before the picture is taken.
    RunFrames(2);
    const Image mirrored = Draw();
    // A ray from the camera to (1.2, 0.9, 3) bounces back and meets the walls' front at z -4.5
    // near (4.2, 3.15), on the green one. The colours thus stay on their own side, and a cube
    // mirrored left to right or upside down would swap them.
    const std::pair<Vec3, Color> expected[] = {{{1.2f, 0.9f, 3}, Color::Green},
                                               {{-1.2f, 0.9f, 3}, Color::Red},
                                               {{1.2f, -0.9f, 3}, Color::Blue},
                                               {{-1.2f, -0.9f, 3}, Color::White}};
    for (const auto& [point, color] : expected) {
        SCOPED_TRACE(fmt::format("{} {}", point.x, point.y));
        EXPECT_THAT(Hue(At(mirrored, point)), IsNear(color, 0.45f));
        // The colour must also differ from the picture without a probe, so that the sky's
        // reflection cannot pass for a wall.
        EXPECT_GT(Math::Distance(At(mirrored, point).Rgb(), At(plain, point).Rgb()), 0.2f);
    }

    // The green wall turns red: the probe draws again, and the mirror follows.
    Walls[0]->SharedMaterial()->Values.SetColor("_BaseColor", Color::Red);
    RunFrames(2);
    EXPECT_THAT(Hue(At(Draw(), {1.2f, 0.9f, 3})), IsNear(Color::Red, 0.45f));

    // Off, the mirror goes back to the sky's colours.
    Mirror->ReflectionProbeUsage = ReflectionProbeUsage::Off;
    EXPECT_THAT(At(Draw(), {1.2f, 0.9f, 3}), IsNear(At(plain, {1.2f, 0.9f, 3}), 0.02f));
}

TEST_F(ProbePixels, OutsideEveryProbeTheScenesCubeIsMirrored) {
    // Its box spans x from 47 to 53, far from the mirror.
    const Ref<ReflectionProbe> probe = AddProbe({50, 0, 0});
    RunFrames(2);
    const Image far = Draw();
    EXPECT_THAT(Hue(At(far, {1.2f, 0.9f, 3})), testing::Not(IsNear(Color::Green, 0.45f)));

    // The probe's cube, seen from far off, as the scene's own.
    const Ref<Environment> scene =
        Spawn<Environment>("Environment: {Zenith: '#000000', Horizon: '#000000', ReflectionMode: Custom}");
    // Back around the mirror, the probe draws a cube that has the walls in it.
    probe->Owner().GetTransform().SetPosition({0, 0, 2.5f});
    RunFrames(2);
    scene->CustomReflection = probe->ShownTexture();
    // With the probe off the mirror is inside none, so the green must now come through
    // CustomReflection.
    probe->SetEnabled(false);
    EXPECT_THAT(Hue(At(Draw(), {1.2f, 0.9f, 3})), IsNear(Color::Green, 0.45f));
}

} // namespace
} // namespace Orvo::Velmora
