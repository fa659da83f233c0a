// A transition that plays an authored timeline. For a list it can gather the items' own timelines into a generated
// one, which the authored timeline plays through the first clip of its DynamicTimelineTrack.
#pragma once

#include "platform/animation/timeline/TimelineClips.h"
#include "platform/animation/timeline/TimelineDirector.h"
#include "ui/views/lists/ListViewController.h"
#include "ui/views/transitions/ViewTransition.h"

namespace Orvo::Velmora {

enum class DynamicTimelineTrackAlignmentStrategies { PARALLEL, SEQUENTIAL, CUSTOM };

/// Builds a timeline, for the director on its own object, with one track for each director that it is given.
/// All offsets are in units of the duration of the clip that they move.
class DynamicTimeline final : public Component {
public:
    void OnWake() override;

    void AddChildTimeline(std::string trackName, TimelineDirector& childDirector);
    /// Lays the clips out in time.
    void Refresh();
    Ref<TimelineDirector> GetPlayableDirector() const { return DynamicPlayableDirector; }

    DynamicTimelineTrackAlignmentStrategies AlignmentStrategy = DynamicTimelineTrackAlignmentStrategies::PARALLEL;
    float sequentialAlignmentOffset = 1.0f;
    bool sequentialClipHoldToTheEnd = false; ///< Stretches the clips so that all end together.
    std::vector<float> offsets;              ///< For CUSTOM, from each clip to the next. The last one repeats.

private:
    std::vector<TimelineClip*> Clips() const;
    void ApplyParallelTrackPattern();
    void ApplySequentialTrackPattern();
    void ApplyCustomTrackPattern();

    Ref<TimelineDirector> DynamicPlayableDirector;
    Asset<Timeline> TimelineAsset;
    std::vector<Ref<TimelineDirector>> ChildrenDirectors;
};

class DynamicTimelineTrack final : public ControlTrack {
public:
    std::string_view ClipDisplayName() const override { return "Dynamic Timeline"; }
};

class TimelineViewTransition : public CoroutineViewTransition {
public:
    Asset<Template> DynamicTimelinePrefab; ///< Optional. Each execution on a list makes a new instance of it.
    Ref<TimelineDirector> PlayableDirector;
    Asset<Platform::Timeline> Timeline;

protected:
    void OnExecute() override;
    Step<> DoTransition() override;
    virtual void DynamicTimelineAnimationSetup(const ListViewController::Bindings& listItemsBindings);

    Ref<Velmora::DynamicTimeline> DynamicTimeline;

private:
    TimelineClip* FindPlaceholder() const;
};

} // namespace Orvo::Velmora
