/*
 * Plays two kinds of clip: one invokes a list of calls as it starts, the other runs a scene object
 * and any TimelineDirector on it. That inner director is evaluated at the clip's own time, so it
 * keeps in step with the outer one. A clip evaluates or stops it only while it holds it.
 */
#include "platform/animation/timeline/TimelineClips.h"

#include "platform/animation/timeline/TimelineDirector.h"

namespace Platform {

REFLECT(SignalClip, ClipAsset) {
    FIELD(Name);
}

REFLECT(ControlClip, ClipAsset) {
    FIELD(Source);
    FIELD(ControlsActivation);
}

REFLECT(ControlTrack, TimelineTrack) {}

namespace {

class SignalBehaviour final : public ClipBehaviour {
public:
    explicit SignalBehaviour(CallList calls) : m_calls(std::move(calls)) {}

    void OnPlay(ClipClock&) override { m_calls.Invoke(); }

private:
    CallList m_calls;
};

} // namespace

class ControlBehaviour final : public ClipBehaviour {
public:
    ControlBehaviour(TimelineDirector& outer, SceneObject& source, bool controlsActivation)
        : m_source(source), m_controlsActivation(controlsActivation) {
        // If the source is the outer director's own object, there is no inner one, as a director
        // driving itself would evaluate without end.
        if (const auto inner = source.GetComponent<TimelineDirector>(); inner != &outer)
            m_inner = inner;
    }

    void OnGraphStart() override {
        // When the clip does not control activation, an inner director that is already active is
        // claimed here, before its clip begins.
        SetActive(false);
        TakeOver();
    }

    void OnPlay(ClipClock&) override {
        // Activation comes first, because TakeOver passes over a director that is not active.
        SetActive(true);
        TakeOver();
    }

    void OnBeforeFrame(ClipClock& clock) override {
        if (IsDriving())
            m_inner->Evaluate(clock.Time);
    }

    void OnPause() override {
        // The inner director is stopped before its object is switched off.
        LetGo();
        SetActive(false);
    }

    void OnGraphStop() override { LetGo(); }

private:
    bool IsDriving() const {
        // Both tests are needed: the driver alone could be another clip's doing, and the flag
        // alone could outlast a change of driver made elsewhere.
        return m_inner && m_hasTakenOver && m_inner->m_driver == TimelineDirector::Driver::OuterTimeline;
    }

    /// A director that another clip drives is left alone, which also ends a ring of directors that control each other.
    void TakeOver() {
        if (!m_inner || !m_inner->IsActiveAndEnabled() || m_inner->m_driver == TimelineDirector::Driver::OuterTimeline)
            return;
        m_hasTakenOver = true;
        m_inner->Begin(TimelineDirector::Driver::OuterTimeline);
    }

    void LetGo() {
        if (IsDriving())
            m_inner->Stop();
        m_hasTakenOver = false;
    }

    void SetActive(bool active) const {
        if (m_controlsActivation && m_source)
            m_source->SetActive(active);
    }

    Ref<SceneObject> m_source;
    Ref<TimelineDirector> m_inner;
    bool m_controlsActivation;
    bool m_hasTakenOver = false;
};

std::unique_ptr<ClipBehaviour> SignalClip::CreateBehaviour(TimelineDirector& director, const TimelineTrack&) const {
    const auto calls = director.Signals.find(Name);
    // A name that the director has no calls for gives null, and the clip does nothing.
    return calls == director.Signals.end() ? nullptr : std::make_unique<SignalBehaviour>(calls->second);
}

std::unique_ptr<ClipBehaviour> ControlClip::CreateBehaviour(TimelineDirector& director, const TimelineTrack&) const {
    const Ref<SceneObject> source = director.Resolve(Source);
    return source ? std::make_unique<ControlBehaviour>(director, *source, ControlsActivation) : nullptr;
}

} // namespace Platform
