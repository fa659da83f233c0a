/*
 * Plays timelines in frames of known length and compares what their clips did with what should
 * have happened, then lets a timeline direct the cameras. LoggingClip writes each call it gets
 * into the Logbook on its director's object, and signals can write there too, so the order of the
 * lines is the order of events. The first frame after Play shows time 0, which the expected lines
 * depend on. The camera tests share one stage with two virtual cameras and watch the real camera
 * that the brain moves.
 */
#include "platform/animation/rig/CameraBrain.h"
#include "platform/animation/rig/ShotTrack.h"
#include "platform/animation/timeline/TimelineClips.h"
#include "platform/animation/timeline/TimelineDirector.h"

#include "platform/graphics/Camera.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;

// Note is described by reflection, because the directors' signals call it by name.
struct Logbook final : Component {
    void Note(const std::string& text) { Lines.push_back(text); }

    std::vector<std::string> Lines;
};

struct LoggingClip final : ClipAsset {
    struct Behaviour final : ClipBehaviour {
        void OnGraphStart() override { Book->Note("start"); }
        void OnPlay(ClipClock& clock) override { Book->Note(fmt::format("play {:.1f}", clock.Time)); }
        void OnBeforeFrame(ClipClock& clock) override { Book->Note(fmt::format("{:.1f}", clock.Time)); }
        void OnPause() override { Book->Note("pause"); }

        Ref<Logbook> Book;
    };

    // The director's object must carry a Logbook, since the behaviour writes to it without a
    // check.
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director, const TimelineTrack&) const override {
        auto behaviour = std::make_unique<Behaviour>();
        behaviour->Book = director.GetComponent<Logbook>();
        return behaviour;
    }
};

// Acts at the Aim stage alone; without the test the step would be added once for each stage that
// calls back.
struct Nudge final : CameraExtension {
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == CameraStage::Aim)
            state.PositionCorrection += GetTransform().Forward();
    }
};

REFLECT(Logbook, Component) {
    METHOD(Note);
}
REFLECT(LoggingClip, ClipAsset) {}
REFLECT(Nudge, CameraExtension) {}

class TimelineTest : public RuntimeTest {
protected:
    Ref<TimelineDirector> Director(const std::string& clips) {
        return Spawn<TimelineDirector>(R"({Logbook: {}, TimelineDirector: {
            Signals: {Note: [{target: ., call: Note, with: signal}], Stop: [{target: ., call: Stop}]},
            Sequence: {Tracks: [Clips: )" +
                                       clips + "]}}}");
    }
    static const std::vector<std::string>& Lines(Ref<TimelineDirector> director) {
        return director->GetComponent<Logbook>()->Lines;
    }

    static constexpr double Tenth = 0.1;
};

TEST_F(TimelineTest, AClipIsPlayedShownToItsEndAndPausedEvenWithinOneFrame) {
    const auto director = Director("[{Start: 0.21, Duration: 0.06, Does: LoggingClip}, {Start: 0.45}]");
    director->Play();
    RunFrames(5, Tenth);
    EXPECT_THAT(Lines(director), ElementsAre("start", "play 0.0", "0.1", "pause"));
    EXPECT_FALSE(director->IsGraphDone());
    RunFrames(1, Tenth);
    EXPECT_FALSE(director->IsGraphValid());
}

// Both signals are passed in the frame at 0.1. Stop comes first, so the running clip is paused and
// the Note after it must not be raised.
TEST_F(TimelineTest, ASignalMayStopItsOwnDirector) {
    const auto director =
        Director(R"([{Duration: 1, Does: LoggingClip}, {Start: 0.05, Does: {SignalClip: {Name: Stop}}},
                                       {Start: 0.06, Does: {SignalClip: {Name: Note}}}])");
    director->Play();
    RunFrames(4, Tenth);
    EXPECT_THAT(Lines(director), ElementsAre("start", "play 0.0", "0.0", "0.1", "pause"));
}

// The signal at 0 is raised in the first frame, and neither a new graph nor another Play may raise
// it again. With the time scale at 0 the director stands still; on unscaled time it gets past 1
// and raises the second signal.
TEST_F(TimelineTest, RebuildingOrPlayingAgainInMidPlayRepeatsNoSignal) {
    const auto director =
        Director("[{Does: {SignalClip: {Name: Note}}}, {Start: 1, Does: {SignalClip: {Name: Note}}}]");
    director->Play();
    director->RebuildGraph();
    RunFrames();
    director->RebuildGraph();
    director->Play();
    Time::SetScale(0.0f);
    RunSeconds(2.0);
    EXPECT_EQ(Lines(director).size(), 1u);
    director->UnscaledTime = true;
    RunSeconds(2.0);
    EXPECT_EQ(Lines(director).size(), 2u);
}

TEST_F(TimelineTest, ATimelineBuiltAtRunTimeDrivesOtherDirectors) {
    const auto inner = Director("[{Duration: 0.2, Does: LoggingClip}]");
    const auto outer = Spawn<TimelineDirector>("TimelineDirector: {}");
    const auto control = std::make_shared<ControlClip>();
    // The clip finds its object through the director's References, so this name must equal the key
    // used there.
    control->Source.Name = "0";
    control->ControlsActivation = false;
    outer->Sequence = MakeAsset<Timeline>();
    TimelineClip& clip = outer->Sequence->AddTrack<ControlTrack>("item").AddClip(control);
    clip.Start = 0.48;
    clip.Duration = inner->Duration();
    outer->References["0"] = inner->Owner();
    // The tracks were added by hand after the director was spawned, and the graph has to be built
    // from them before Play.
    outer->RebuildGraph();

    outer->Play();
    RunFrames(5, Tenth);
    // Five frames end at 0.4, before the clip starts at 0.48: the inner graph has started but not
    // yet played.
    EXPECT_THAT(Lines(inner), ElementsAre("start"));
    // The next frames, at 0.5, 0.6 and 0.7, are 0.02, 0.12 and 0.22 into the clip. The last is
    // held at the inner end of 0.2, and then the inner director pauses.
    RunFrames(4, Tenth);
    EXPECT_THAT(Lines(inner), ElementsAre("start", "play 0.0", "0.0", "0.1", "0.2", "pause"));
    EXPECT_FALSE(inner->IsGraphValid() || outer->IsGraphValid());
    EXPECT_TRUE(inner->Owner().IsActive());
}

// The clip lasts from 0.5 to 1.0, and the looks fall at about 0.4, 0.8 and 1.2: before, during and
// after it. The banner must be hidden even before its clip has begun.
TEST_F(TimelineTest, AControlClipShowsItsObjectOnlyWhileItLasts) {
    const auto director = Director("[{Start: 0.5, Duration: 0.5, Does: {ControlClip: {Source: Banner}}}]");
    const Ref<SceneObject> banner = director->References["Banner"] = SceneObject::Create("Banner");
    director->Play();
    for (const bool isShown : {false, true, false}) {
        RunSeconds(0.4);
        EXPECT_EQ(banner->IsActive(), isShown);
    }
}

class CameraRigTest : public RuntimeTest {
protected:
    // Wide has the higher priority but is the second shot, so a test can tell whether priority or
    // the timeline decides. The lens starts at 55, a value neither camera has.
    Ref<SceneObject> Stage = Spawn(R"(
        TimelineDirector:
          References: {Wide: Wide, Close: Close}
          Sequence:
            Tracks:
              - ShotTrack:
                  Clips:
                    - {Duration: 1, Does: {ShotClip: {Camera: Close}}}
                    - {Start: 1, Duration: 2, Does: {ShotClip: {Camera: Wide, BlendSeconds: 2}}}
        children:
          Wide: {position: [10, 0, 0], VirtualCamera: {FieldOfView: 80, LookAt: /, Priority: 20}, Nudge: {enabled: false}}
          Close: {position: [0, 0, -2], VirtualCamera: {FieldOfView: 40, LookAt: /}}
    )");
    Ref<Camera> Lens = Spawn<Camera>("Camera: {enabled: false, FieldOfView: 55}");
    Ref<CameraBrain> Brain = Lens->Owner().AddComponent<CameraBrain>();
    Transform& View = Lens->GetTransform();
};

TEST_F(CameraRigTest, WithoutATimelineTheBrainFollowsTheHighestCameraAndItsExtensions) {
    RunFrames();
    EXPECT_TRUE(Math::Approximately(View.Position(), Vec3(10, 0, 0)));
    Stage->GetComponentInChildren<Nudge>()->SetEnabled(true);
    RunFrames(2);
    // Wide looks from x = 10 towards the origin, so one step forward gives 9. After two frames it
    // is still 9 and not 8: the correction is made afresh each frame and does not add up.
    EXPECT_NEAR(View.Position().x, 9.0f, 1e-4f);
    Stage->FindChild("Wide")->SetActive(false);
    RunFrames();
    EXPECT_EQ(Lens->FieldOfView, 40.0f);
    Brain->DestroyComponent();
    RunFrames();
    // Without its brain the lens gets back the field of view it had before.
    EXPECT_EQ(Lens->FieldOfView, 55.0f);
}

// Two seconds in, the blend that began at 1 is halfway through its 2 seconds: the field of view is
// (40 + 80) / 2 = 60 and the position (5, 0, -1). The view must still point at the origin, where
// both cameras look; merely averaging their directions would miss it.
TEST_F(CameraRigTest, ShotsOverrulePriorityAndKeepTheirSubjectInViewWhileTheyBlend) {
    const auto director = Stage->GetComponent<TimelineDirector>();
    director->SetBinding(*director->Sequence->TracksOf<ShotTrack>().at(0), Brain);
    director->Play();
    RunFrames();
    EXPECT_EQ(Lens->FieldOfView, 40.0f);
    RunSeconds(2.0);
    EXPECT_NEAR(Lens->FieldOfView, 60.0f, 0.1f);
    EXPECT_LT(Math::Distance(View.Position(), Vec3(5, 0, -1)), 0.01f);
    EXPECT_LT(Math::Angle(View.Forward(), -View.Position()), 0.1f);
}

} // namespace
} // namespace Platform
