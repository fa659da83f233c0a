// The timeline tracks of views, which only data names: one fades a canvas group, the other slides a rectangle from
// one marker to another. A clip that has played leaves its target at the end, whichever frame it was stopped in.
#include "core/Namespaces.h"
#include "platform/animation/timeline/TimelineDirector.h"
#include "platform/math/Curve.h"
#include "platform/ui/Canvas.h"

namespace Orvo::Velmora {
namespace {

// Holds what the fade and the slide share: the times noted when the clip starts to play, the
// progress worked out from them, and whether a frame has reached the target.
class ProgressingBehaviour : public ClipBehaviour {
public:
    void OnPlay(ClipClock& clock) override {
        StartTime = clock.Time;
        Duration = clock.Duration;
    }

protected:
    /// From 0 to 1.
    float Progress(const ClipClock& clock) const {
        const double length = StartTime + Duration;
        // A clip that starts to play at time 0 and lasts 2 seconds is at 0.25 after half a second.
        // A length of zero counts as finished, which also avoids the division.
        return length > 0.0 ? Math::Clamp01(static_cast<float>(clock.Time / length)) : 1.0f;
    }

    // Set by OnBeforeFrame and read by OnPause, so that a pause before the first frame does not
    // throw the target to its end.
    bool played = false;

private:
    double StartTime = 0.0;
    double Duration = 0.0;
};

} // namespace

enum class FadeType { FadeIn, FadeOut };

REFLECT_ENUM(FadeType, FadeIn, FadeOut);

class UIFadePlayableAsset final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director, const TimelineTrack&) const override;

    // Resolved through the director when the behaviour is created, so the target depends on the
    // director that plays the clip.
    ExposedRef<UI::CanvasGroup> TargetCanvas;
    // The type is written with its namespace because the member has the same name.
    Velmora::FadeType FadeType = FadeType::FadeIn;
    Curve EaseCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // When false, the canvas keeps its own alpha until the clip's first frame.
    bool SetStartAlphaAtGraphStart = false;
};

REFLECT(UIFadePlayableAsset, ClipAsset) {
    FIELD(TargetCanvas);
    FIELD(FadeType);
    FIELD(EaseCurve);
    FIELD(SetStartAlphaAtGraphStart);
}

class UIFadePlayableBehavior final : public ProgressingBehaviour {
public:
    UIFadePlayableBehavior(UIFadePlayableAsset clip, const TimelineDirector& director)
        : m_clip(std::move(clip)), TargetCanvas(director.Resolve(m_clip.TargetCanvas)) {}

    void OnGraphStart() override {
        // With the default curve a fade-in starts from 0 and a fade-out from 1, the same values
        // that Show gives at progress 0.
        if (TargetCanvas && m_clip.SetStartAlphaAtGraphStart)
            TargetCanvas->SetAlpha(m_clip.EaseCurve.Evaluate(FadesOut() ? 1.0f : 0.0f));
    }

    void OnBeforeFrame(ClipClock& clock) override {
        played = played || TargetCanvas;
        // Once the clock is done, the curve is left alone and the final value comes from OnPause.
        if (TargetCanvas && !clock.IsDone)
            Show(m_clip.EaseCurve.Evaluate(Progress(clock)));
    }

    void OnPause() override {
        // This passes by the curve: a fade-in ends at 1 and a fade-out at 0, even if the curve
        // ends elsewhere.
        if (played && TargetCanvas)
            Show(1.0f);
    }

private:
    bool FadesOut() const { return m_clip.FadeType == FadeType::FadeOut; }
    // The curve describes progress, not alpha: at an eased 0.25 a fade-out shows 0.75.
    void Show(float eased) { TargetCanvas->SetAlpha(FadesOut() ? 1.0f - eased : eased); }

    // Must stay declared before TargetCanvas, whose initialiser reads this copy because the
    // constructor's argument has been moved from by then.
    UIFadePlayableAsset m_clip;
    Ref<UI::CanvasGroup> TargetCanvas;
};

std::unique_ptr<ClipBehaviour> UIFadePlayableAsset::CreateBehaviour(TimelineDirector& director,
                                                                    const TimelineTrack&) const {
    // Each behaviour gets its own copy of the clip's settings and its own played flag.
    return std::make_unique<UIFadePlayableBehavior>(*this, director);
}

class UISlidePlayableAsset final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director, const TimelineTrack&) const override;

    ExposedRef<UI::Rectangle> TargetTransform;
    ExposedRef<UI::Rectangle> StartTransform;
    ExposedRef<UI::Rectangle> EndTransform;
    bool SetStartPositionAtGraphStart = false;
};

REFLECT(UISlidePlayableAsset, ClipAsset) {
    FIELD(TargetTransform);
    FIELD(StartTransform);
    FIELD(EndTransform);
    FIELD(SetStartPositionAtGraphStart);
}

// Moves the target along the straight line between the two markers. Both must resolve whenever the
// target does, as OnBeforeFrame uses them without a test.
class UISlidePlayableBehaviour final : public ProgressingBehaviour {
public:
    UISlidePlayableBehaviour(const UISlidePlayableAsset& clip, const TimelineDirector& director)
        : TargetTransform(director.Resolve(clip.TargetTransform)),
          StartTransform(director.Resolve(clip.StartTransform)),
          EndTransform(director.Resolve(clip.EndTransform)),
          SetStartPositionAtGraphStart(clip.SetStartPositionAtGraphStart) {}

    void OnGraphStart() override {
        if (TargetTransform && SetStartPositionAtGraphStart)
            MoveTo(PositionOf(*StartTransform));
    }

    void OnBeforeFrame(ClipClock& clock) override {
        if (!TargetTransform)
            return;
        played = true;
        // The markers are read anew in each frame, so the slide follows them if they move.
        const Vec2 end = PositionOf(*EndTransform);
        const Vec2 position = Math::Lerp(Vec2(PositionOf(*StartTransform)), end, Progress(clock));
        const bool hasArrived = Math::Distance(position, end) <= APPROX_DISTANCE;
        // Being within the distance ends the clip early, and the target then takes the exact end
        // position. If the markers coincide, that happens in the first frame.
        clock.IsDone = clock.IsDone || hasArrived;
        MoveTo({hasArrived ? end : position, 0.0f});
    }

    void OnPause() override {
        // The end marker is tested here because it may have gone since the last frame.
        if (played && TargetTransform && EndTransform)
            MoveTo({Vec2(PositionOf(*EndTransform)), 0.0f});
    }

private:
    static constexpr float APPROX_DISTANCE = 0.001f;

    /// A view that was made in this frame has no positions until it is laid out, which asking for its size does.
    static Vec3 PositionOf(UI::Rectangle& marker) {
        marker.LocalRect();
        return marker.GetTransform().Position();
    }
    void MoveTo(Vec3 position) { TargetTransform->GetTransform().SetPosition(position); }

    Ref<UI::Rectangle> TargetTransform;
    Ref<UI::Rectangle> StartTransform;
    Ref<UI::Rectangle> EndTransform;
    bool SetStartPositionAtGraphStart;
};

std::unique_ptr<ClipBehaviour> UISlidePlayableAsset::CreateBehaviour(TimelineDirector& director,
                                                                     const TimelineTrack&) const {
    return std::make_unique<UISlidePlayableBehaviour>(*this, director);
}

// This track and the next add just a display name; the motion comes from the behaviour that the
// clip's asset creates.
class UIFadeTrack final : public TimelineTrack {
public:
    std::string_view ClipDisplayName() const override { return "UI Fade"; }
};

REFLECT(UIFadeTrack, TimelineTrack) {}

class UISlideTrack final : public TimelineTrack {
public:
    std::string_view ClipDisplayName() const override { return "UI Slide"; }
};

REFLECT(UISlideTrack, TimelineTrack) {}

} // namespace Orvo::Velmora
