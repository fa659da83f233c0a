// Plays a timeline on the objects of a scene. It advances once a frame, after the steps and before the animators.
#pragma once

#include "platform/animation/timeline/Timeline.h"
#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

namespace Platform {

class TimelineGraph;

class TimelineDirector final : public Component {
public:
    void OnEnable() override;
    /// Stops.
    void OnDisable() override;

    /// Plays Sequence from its start, unless it is being played already. Does nothing while disabled or without one.
    void Play();
    /// Drops the graph. So does reaching the end.
    void Stop();
    /// Takes up changes of the timeline, the references and the bindings. What is playing goes on from where it is.
    void RebuildGraph();

    bool IsGraphValid() const { return m_graph != nullptr; }
    /// The graph has reached its end, or there is none.
    bool IsGraphDone() const;
    bool IsPlaying() const { return m_driver != Driver::None; }
    double Elapsed() const { return m_time; }
    /// Of Sequence as it is now; 0 without one.
    double Duration() const { return Sequence ? Sequence->Duration() : 0.0; }

    /// What a whole track acts on, such as the brain of a shot track.
    void SetBinding(const TimelineTrack& track, Ref<Object> target) { m_bindings[&track] = target; }
    Ref<Object> Binding(const TimelineTrack& track) const;

    /// None for an unknown name, and for an object without a T.
    template<class T>
    Ref<T> Resolve(const ExposedRef<T>& reference) const {
        const auto found = References.find(reference.Name);
        if (found == References.end() || !found->second)
            return nullptr;
        if constexpr (std::same_as<T, SceneObject>)
            return found->second;
        else if constexpr (std::same_as<T, Transform>)
            return found->second->GetTransform();
        else
            return found->second->template GetComponent<T>();
    }

    Asset<Timeline> Sequence;
    bool PlayOnEnable = false;
    bool UnscaledTime = false;
    std::map<std::string, Ref<SceneObject>> References; ///< By exposed name.
    std::map<std::string, CallList> Signals;            ///< By the name that a SignalClip gives.

private:
    friend class AnimationService;
    friend class ControlBehaviour;

    /// What moves the time on.
    enum class Driver { None, Clock, OuterTimeline };

    void Begin(Driver driver);
    void Tick();
    void Evaluate(double time);

    std::shared_ptr<TimelineGraph> m_graph; ///< Shared with a call in progress, which a callback may stop.
    std::map<const TimelineTrack*, Ref<Object>> m_bindings;
    Driver m_driver = Driver::None;
    double m_time = 0.0;
    bool m_hasBeenShown = false;
};

} // namespace Platform
