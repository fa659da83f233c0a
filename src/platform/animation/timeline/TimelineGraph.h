// One playing of a timeline: a behaviour for each clip, with the times that the clips had when it was built.
#pragma once

#include "platform/animation/timeline/Timeline.h"

namespace Platform {

/// Any callback may stop the graph, after which no other is made but those of the stop itself.
class TimelineGraph {
public:
    /// Clips that end before `startTime` count as played.
    TimelineGraph(TimelineDirector& director, const Asset<Timeline>& timeline, double startTime);

    void Start();
    /// Time only goes forward.
    void Evaluate(double time);
    void Stop();

    const Asset<Timeline>& Source() const { return m_source; }
    double Duration() const { return m_duration; }

private:
    enum class Progress { Waiting, Playing, Finished };

    struct RunningClip {
        std::unique_ptr<ClipBehaviour> Behaviour;
        double Start = 0.0;
        ClipClock Clock;
        Progress State = Progress::Waiting;
    };

    void Evaluate(RunningClip& clip, double time);
    static void Finish(RunningClip& clip);

    Asset<Timeline> m_source;
    std::vector<RunningClip> m_clips; ///< By start, so that of two that share a frame and a target the later one wins.
    double m_startTime;
    double m_duration;
    bool m_hasStarted = false;
    bool m_hasStopped = false;
};

} // namespace Platform
