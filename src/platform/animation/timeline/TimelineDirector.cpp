/*
 * Plays a timeline by building a fresh graph for each playing and showing it one time after
 * another until it ends. Play and RebuildGraph both drop the old graph before making the next, and
 * Tick moves the time on only while the clock is the driver. Callbacks may stop or restart the
 * director, so calls into a graph go through a local shared pointer.
 */
#include "platform/animation/timeline/TimelineDirector.h"

#include "platform/animation/AnimationService.h"
#include "platform/animation/timeline/TimelineGraph.h"

namespace Platform {

REFLECT(TimelineDirector, Component) {
    FIELD(Sequence);
    FIELD(PlayOnEnable);
    FIELD(UnscaledTime);
    FIELD(References);
    FIELD(Signals);
    METHOD(Play);
    METHOD(Stop);
}

void TimelineDirector::OnEnable() {
    Runtime::Use<AnimationService>().Directors.Add(*this);
    if (PlayOnEnable)
        Play();
}

void TimelineDirector::OnDisable() {
    Runtime::Use<AnimationService>().Directors.Remove(*this);
    Stop();
}

void TimelineDirector::Play() {
    if (IsActiveAndEnabled() && !(IsPlaying() && m_graph->Source() == Sequence))
        Begin(Driver::Clock);
}

void TimelineDirector::Begin(Driver driver) {
    Stop();
    if (!Sequence)
        return;
    const auto graph = m_graph = std::make_shared<TimelineGraph>(*this, Sequence, 0.0);
    // Set before Start, because a callback in it may call Stop. Set afterwards, the driver would
    // stay Clock without a graph, and the next Tick would evaluate null.
    m_driver = driver;
    graph->Start();
}

void TimelineDirector::Stop() {
    m_driver = Driver::None;
    m_time = 0.0;
    m_hasBeenShown = false;
    if (const auto graph = std::exchange(m_graph, nullptr))
        graph->Stop();
}

void TimelineDirector::RebuildGraph() {
    const Driver driver = m_driver;
    const bool goesOn = m_hasBeenShown && m_graph->Source() == Sequence;
    const double time = goesOn ? m_time : 0.0;
    Stop();
    if (!Sequence)
        return;
    // A signal at the very time that was last shown has been raised already.
    const double startTime = goesOn ? std::nextafter(time, std::numeric_limits<double>::infinity()) : 0.0;
    // After a rebuild at 2.0, a clip that ended at 2.0 counts as played, while one from 1.0 to 3.0
    // plays again from about 1.0 on its own clock.
    const auto graph = m_graph = std::make_shared<TimelineGraph>(*this, Sequence, startTime);
    m_driver = driver;
    m_time = time;
    m_hasBeenShown = goesOn;
    if (IsPlaying())
        graph->Start();
}

bool TimelineDirector::IsGraphDone() const {
    return !m_graph || (m_hasBeenShown && m_time >= m_graph->Duration());
}

Ref<Object> TimelineDirector::Binding(const TimelineTrack& track) const {
    const auto found = m_bindings.find(&track);
    return found == m_bindings.end() ? nullptr : found->second;
}

void TimelineDirector::Tick() {
    if (m_driver != Driver::Clock)
        return;
    const float delta = UnscaledTime ? Time::UnscaledDelta() : Time::Delta();
    // The first tick shows 0 whatever the delta, so that the opening frame is not skipped.
    Evaluate(m_hasBeenShown ? m_time + delta : 0.0);
    if (IsGraphDone())
        Stop();
}

void TimelineDirector::Evaluate(double time) {
    const std::shared_ptr<TimelineGraph> graph = m_graph;
    m_time = std::min(time, graph->Duration());
    m_hasBeenShown = true;
    graph->Evaluate(m_time);
}

} // namespace Platform
