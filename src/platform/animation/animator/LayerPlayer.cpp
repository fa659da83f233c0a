/*
 * Runs one layer's state machine and mixes its states into a pose. An update moves time on, raises
 * the clip events that were passed and takes at most one due transition; AddTo then reads the
 * outcome without changing it. The entry at the front of m_playing is the current state, and the
 * others share out what it leaves over. Entering a state rescales those shares to keep their sum
 * at 1.
 */
#include "platform/animation/animator/LayerPlayer.h"

#include "platform/animation/animator/Animator.h"

namespace Platform {

namespace {

/// A state of still poses has no length of its own; with this, a transition's `After` reads as seconds there.
constexpr float StillRunSeconds = 1.0f;
// Runs begin at 0, so the first span of a newly entered state starts ahead of an event at its very
// beginning.
constexpr double BeforeTheStart = -1.0;

} // namespace

// The lists follow the order of the states, so one index finds both a state and its behaviours.
LayerPlayer::LayerPlayer(const AnimatorLayer& layer) : m_layer(&layer) {
    for (const auto& [name, state] : layer.States) {
        CopyData(m_behaviours.emplace_back(), state.Behaviours, {});
        for (const auto& behaviour : m_behaviours.back())
            behaviour->OnWake();
    }
}

// With m_hasEntered cleared, the next Enter skips OnStateExit.
void LayerPlayer::Restart() {
    m_playing = {};
    m_fadeSeconds = 0.0f;
    m_hasEntered = false;
}

bool LayerPlayer::Play(Animator& animator, std::string_view state) {
    const auto found = std::ranges::find_if(m_layer->States, [&](const auto& entry) { return entry.first == state; });
    if (found == m_layer->States.end())
        return false;
    // A fade of 0 gives the new state full weight at once.
    Enter(animator, static_cast<size_t>(found - m_layer->States.begin()), 0.0f);
    return true;
}

void LayerPlayer::Update(Animator& animator, ParameterValues& values, float seconds) {
    const bool isFirstUpdate = !m_hasEntered;
    if (isFirstUpdate)
        Enter(animator, 0, 0.0f);
    Advance(values, seconds);
    // Events come before the transition, so a state that is left in this update still raises those
    // it has just passed.
    RaiseClipEvents(animator, values);

    if (const AnimatorTransition* transition = DueTransition(values)) {
        // The triggers are cleared before Enter calls any hook.
        for (const AnimatorCondition& condition : transition->Conditions)
            condition.Consume(values);
        // What was set before the first update should not be seen to blend in from a pose that was never shown.
        Enter(animator, transition->Target, isFirstUpdate ? 0.0f : transition->Seconds);
    } else if (!isFirstUpdate) {
        // An update that enters a state sends it no OnStateUpdate; those start with the next
        // update.
        Notify(animator, &StateBehaviour::OnStateUpdate);
    }
}

void LayerPlayer::Enter(Animator& animator, size_t state, float fadeSeconds) {
    // OnStateExit has to go out before m_playing changes, because Notify picks the behaviours by
    // the front entry.
    if (std::exchange(m_hasEntered, false))
        Notify(animator, &StateBehaviour::OnStateExit);

    // The mix as it stands becomes what the new state fades in over, so an interrupted blend does not jump.
    const float reached = CurrentWeight();
    // If the current state had reached 0.6 over two others at 0.5 each, they become 0.2 each and
    // it takes 0.6, which again makes 1. The weight must be read before the timers below are
    // reset.
    for (PlayingState& playing : m_playing)
        playing.Weight *= 1.0f - reached;
    m_playing.front().Weight = reached;
    MakeRoomInFront();
    m_playing.front() = {.Index = state};

    m_fadeSeconds = fadeSeconds;
    m_secondsInState = 0.0f;
    m_eventsRaisedTo = BeforeTheStart;
    m_hasEntered = true;
    Notify(animator, &StateBehaviour::OnStateEnter);
}

// Moves the faintest entry to the front, to be overwritten, and shifts the newer ones back by one.
// Its share goes to another entry of the same state if there is one, or is spread over the rest:
// dropping 0.1 from 0.4, 0.3, 0.2 and 0.1 divides the others by 0.9. The least of four shares that
// sum to 1 is at most 0.25, so the divisor stays well above 0.
void LayerPlayer::MakeRoomInFront() {
    const auto faintest = std::ranges::min_element(m_playing, {}, &PlayingState::Weight);
    std::rotate(m_playing.begin(), faintest, std::next(faintest));
    const PlayingState& dropped = m_playing.front();
    const auto others = std::span(m_playing).subspan(1);
    if (const auto twin = std::ranges::find(others, dropped.Index, &PlayingState::Index); twin != others.end()) {
        twin->Weight += dropped.Weight;
    } else {
        for (PlayingState& other : others)
            other.Weight /= 1.0f - dropped.Weight;
    }
}

float LayerPlayer::CurrentWeight() const {
    // Testing the time first keeps a fade of 0 from dividing by zero.
    return m_secondsInState >= m_fadeSeconds ? 1.0f : Math::SmoothStep(0.0f, 1.0f, m_secondsInState / m_fadeSeconds);
}

void LayerPlayer::Advance(const ParameterValues& values, float seconds) {
    m_secondsInState += seconds;
    // States that are fading out keep moving until the blend is over, then stand still.
    for (PlayingState& playing : std::span(m_playing).first(CurrentWeight() < 1.0f ? MaxPlaying : 1)) {
        const AnimatorState& state = m_layer->State(playing.Index);
        const float length = state.Played.Length(values);
        // Progress is counted in runs, so a blend whose length changes with its parameters keeps
        // its place. Half a second at speed 2 through a motion of 4 seconds adds 0.25.
        playing.Runs += seconds * state.Speed / (length > 0.0f ? length : StillRunSeconds);
    }
}

void LayerPlayer::RaiseClipEvents(Animator& animator, const ParameterValues& values) {
    const double to = Runs();
    // The mark moves on even when the motion has no events, so each span starts where the last one
    // ended.
    const double from = std::exchange(m_eventsRaisedTo, to);
    if (!Current().Played.HasEvents())
        return;
    Current().Played.ForEachClip(values, 1.0f, [&](const AnimationClip& clip, float) {
        for (const AnimationClip::Event& event : clip.Events)
            if (clip.Passes(event, from, to))
                animator.RaiseClipEvent(event.Text);
    });
}

const AnimatorTransition* LayerPlayer::DueTransition(const ParameterValues& values) const {
    const auto isDue = [&](const AnimatorTransition& transition) {
        // Without conditions all_of is true, and the transition waits for its runs alone.
        return Runs() >= transition.After && std::ranges::all_of(transition.Conditions, [&](const auto& condition) {
                   return condition.Holds(values);
               });
    };
    for (const AnimatorTransition& transition : m_layer->FromAnyState)
        if (transition.Target != m_playing.front().Index && isDue(transition))
            return &transition;
    for (const AnimatorTransition& transition : Current().Transitions)
        if (isDue(transition))
            return &transition;
    return nullptr;
}

void LayerPlayer::AddTo(PoseBuffer& pose, const ParameterValues& values) const {
    const float current = CurrentWeight();
    for (const PlayingState& playing : m_playing) {
        // Compared by address, since an older entry may be of the same state. At a current weight
        // of 0.75, a share of 0.6 counts for 0.6 * 0.25 = 0.15.
        const float weight = &playing == &m_playing.front() ? current : playing.Weight * (1.0f - current);
        if (weight <= 0.0f)
            continue;
        m_layer->State(playing.Index)
            .Played.ForEachClip(
                values, weight * Math::Clamp01(m_layer->Weight),
                [&](const AnimationClip& clip, float share) { pose.AddClip(clip, clip.TimeAt(playing.Runs), share); });
    }
    // Closes this layer's sum, so that the next layer starts from an empty one.
    pose.ApplyLayer();
}

void LayerPlayer::Notify(Animator& animator, void (StateBehaviour::*hook)(Animator&)) const {
    for (const auto& behaviour : m_behaviours[m_playing.front().Index])
        std::invoke(hook, *behaviour, animator);
}

const std::string& LayerPlayer::StateName() const {
    return std::next(m_layer->States.begin(), m_playing.front().Index)->first;
}

} // namespace Platform
