/*
 * Turns the clips of a timeline into behaviours and leads each through waiting, playing and
 * finished as the time passes. The constructor takes the times and sorts the clips, Evaluate
 * starts and ends them, and Stop closes whatever is open. Since a callback may stop the graph, the
 * flag is read again before further calls.
 */
#include "platform/animation/timeline/TimelineGraph.h"

namespace Platform {

TimelineGraph::TimelineGraph(TimelineDirector& director, const Asset<Timeline>& timeline, double startTime)
    : m_source(timeline), m_startTime(startTime), m_duration(timeline->Duration()) {
    for (const std::shared_ptr<TimelineTrack>& track : timeline->Tracks) {
        for (const TimelineClip& clip : track->Clips) {
            if (auto behaviour = clip.Does ? clip.Does->CreateBehaviour(director, *track) : nullptr)
                m_clips.push_back({.Behaviour = std::move(behaviour),
                                   .Start = clip.Start,
                                   .Clock = {.Duration = clip.Duration},
                                   .State = clip.End() < startTime ? Progress::Finished : Progress::Waiting});
        }
    }
    std::ranges::stable_sort(m_clips, {}, &RunningClip::Start);
}

void TimelineGraph::Start() {
    if (std::exchange(m_hasStarted, true))
        return;
    for (RunningClip& clip : m_clips)
        if (!m_hasStopped && clip.State == Progress::Waiting)
            clip.Behaviour->OnGraphStart();
}

void TimelineGraph::Evaluate(double time) {
    Start();
    for (RunningClip& clip : m_clips)
        if (!m_hasStopped && clip.State != Progress::Finished && time >= clip.Start)
            Evaluate(clip, time);
}

void TimelineGraph::Evaluate(RunningClip& clip, double time) {
    if (clip.State == Progress::Waiting) {
        clip.State = Progress::Playing;
        // Built at 5.0, a clip that starts at 3.0 begins at 2.0 on its clock; one that starts at
        // 6.0 begins at 0.
        clip.Clock.Time = std::max(m_startTime - clip.Start, 0.0);
        clip.Behaviour->OnPlay(clip.Clock);
    }
    // A frame that jumps over a whole clip still gives it OnPlay, one frame at its full duration,
    // and OnPause.
    const bool hasEnded = time >= clip.Start + clip.Clock.Duration;
    clip.Clock.Time = hasEnded ? clip.Clock.Duration : time - clip.Start;
    if (!m_hasStopped)
        clip.Behaviour->OnBeforeFrame(clip.Clock);
    if (hasEnded) {
        clip.Clock.IsDone = true;
        Finish(clip);
    }
}

void TimelineGraph::Finish(RunningClip& clip) {
    // The state changes before the call, so an OnPause that stops the graph is not made twice. A
    // clip that never played gets none.
    if (std::exchange(clip.State, Progress::Finished) == Progress::Playing)
        clip.Behaviour->OnPause();
}

void TimelineGraph::Stop() {
    if (std::exchange(m_hasStopped, true) || !m_hasStarted)
        return;
    for (RunningClip& clip : m_clips) {
        Finish(clip);
        clip.Behaviour->OnGraphStop();
    }
}

} // namespace Platform
