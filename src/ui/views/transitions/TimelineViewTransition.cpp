/*
 * Plays an authored timeline on a director and ends when the director's graph is done. On a list
 * with a prefab, OnExecute first instantiates a DynamicTimeline, gives it each item's director
 * that has a sequence, and hooks the result into the placeholder clip. This happens before
 * DoTransition calls Play, so the graph that plays already has the items in it. The order of the
 * list's bindings becomes the order of the tracks, and so of the offsets.
 */
#include "ui/views/transitions/TimelineViewTransition.h"

#include "platform/scene/Template.h"

namespace Orvo::Velmora {

REFLECT_ENUM(DynamicTimelineTrackAlignmentStrategies, PARALLEL, SEQUENTIAL, CUSTOM);

REFLECT(DynamicTimeline, Component) {
    FIELD(AlignmentStrategy);
    FIELD(sequentialAlignmentOffset);
    FIELD(sequentialClipHoldToTheEnd);
    FIELD(offsets);
}

REFLECT(DynamicTimelineTrack, ControlTrack) {}

REFLECT(TimelineViewTransition, CoroutineViewTransition) {
    FIELD(DynamicTimelinePrefab);
    FIELD(PlayableDirector);
    FIELD(Timeline);
}

void DynamicTimeline::OnWake() {
    DynamicPlayableDirector = GetComponent<TimelineDirector>();
    // Each instance fills a timeline of its own, which must exist before AddChildTimeline is
    // called.
    TimelineAsset = MakeAsset<Timeline>();
    DynamicPlayableDirector->Sequence = TimelineAsset;
}

void DynamicTimeline::AddChildTimeline(std::string trackName, TimelineDirector& childDirector) {
    const auto control = std::make_shared<ControlClip>();
    // The clip finds its director by this name in References. The size before the insertion gives
    // "0", "1" and so on, unique within this timeline.
    control->Source.Name = std::to_string(ChildrenDirectors.size());
    control->ControlsActivation = false;
    DynamicPlayableDirector->References[control->Source.Name] = childDirector.Owner();
    TimelineAsset->AddTrack<ControlTrack>(std::move(trackName)).AddClip(control).Duration = childDirector.Duration();
    ChildrenDirectors.emplace_back(childDirector);
}

void DynamicTimeline::Refresh() {
    switch (AlignmentStrategy) {
        using enum DynamicTimelineTrackAlignmentStrategies;
    case PARALLEL: ApplyParallelTrackPattern(); break;
    case SEQUENTIAL: ApplySequentialTrackPattern(); break;
    case CUSTOM: ApplyCustomTrackPattern(); break;
    }
    // The graph is rebuilt last, to take in the tracks added and the times set above.
    DynamicPlayableDirector->RebuildGraph();
}

std::vector<TimelineClip*> DynamicTimeline::Clips() const {
    std::vector<TimelineClip*> clips;
    // AddChildTimeline puts exactly one clip on each track, so at(0) exists.
    for (ControlTrack* track : TimelineAsset->TracksOf<ControlTrack>())
        clips.push_back(&track->Clips.at(0));
    return clips;
}

void DynamicTimeline::ApplyParallelTrackPattern() {
    for (TimelineClip* clip : Clips())
        clip->Start = 0.0;
}

void DynamicTimeline::ApplySequentialTrackPattern() {
    const auto last = static_cast<float>(ChildrenDirectors.size()) - 1.0f;
    for (float place = 0.0f; TimelineClip * clip : Clips()) {
        // Three clips of 2 seconds with an offset of 0.5 start at 0, 1 and 2. Holding stretches
        // them to 4, 3 and 2 seconds, so all end at 4. Start must be worked out first, as it uses
        // the unstretched duration.
        clip->Start = clip->Duration * (sequentialAlignmentOffset * place);
        if (sequentialClipHoldToTheEnd)
            clip->Duration += clip->Duration * (sequentialAlignmentOffset * (last - place));
        ++place;
    }
}

void DynamicTimeline::ApplyCustomTrackPattern() {
    const std::vector<TimelineClip*> clips = Clips();
    for (size_t index = 0; index < clips.size(); ++index) {
        TimelineClip& clip = *clips[index];
        clip.Start = 0.0;
        // For clips of 2 seconds, offsets of 0.5 and 0.25 give starts of 0, 1, 1.5 and 2: the
        // fourth clip uses the last offset again. Without offsets all start at 0.
        if (index > 0 && !offsets.empty())
            clip.Start = clips[index - 1]->Start + clip.Duration * offsets[std::min(index, offsets.size()) - 1];
    }
}

void TimelineViewTransition::OnExecute() {
    if (!PlayableDirector)
        return;
    PlayableDirector->Sequence = Timeline;
    if (const auto list = GetViewController().As<ListViewController>(); list && DynamicTimelinePrefab)
        DynamicTimelineAnimationSetup(list->ListItemsBindings());
}

Step<> TimelineViewTransition::DoTransition() {
    if (PlayableDirector)
        PlayableDirector->Play();
    while (PlayableDirector && !PlayableDirector->IsGraphDone())
        co_await NextFrame();
}

void TimelineViewTransition::DynamicTimelineAnimationSetup(const ListViewController::Bindings& listItemsBindings) {
    DynamicTimeline = DynamicTimelinePrefab->Instantiate(Owner())->GetComponent<Velmora::DynamicTimeline>();
    for (const auto& [item, record] : listItemsBindings)
        if (const auto director = item->GetComponent<TimelineDirector>(); director && director->Sequence)
            DynamicTimeline->AddChildTimeline(item->Id.ToString(), *director);
    // Refresh comes before Duration is read below, since the layout decides how long the generated
    // timeline is.
    DynamicTimeline->Refresh();

    if (TimelineClip* placeholder = FindPlaceholder()) {
        const TimelineDirector& generated = *DynamicTimeline->GetPlayableDirector();
        PlayableDirector->References[dynamic_cast<ControlClip&>(*placeholder->Does).Source.Name] = generated.Owner();
        // The placeholder gets the generated length, so that the items' clips are not cut off by
        // its authored one.
        placeholder->Duration = generated.Duration();
    }
    PlayableDirector->RebuildGraph();
}

TimelineClip* TimelineViewTransition::FindPlaceholder() const {
    const auto tracks = Timeline ? Timeline->TracksOf<DynamicTimelineTrack>() : std::vector<DynamicTimelineTrack*>();
    if (tracks.empty() || tracks.front()->Clips.empty())
        return nullptr;
    TimelineClip& clip = tracks.front()->Clips.front();
    // Only a ControlClip is accepted, which is why the cast to a reference in
    // DynamicTimelineAnimationSetup cannot throw.
    return dynamic_cast<ControlClip*>(clip.Does.get()) ? &clip : nullptr;
}

} // namespace Orvo::Velmora
