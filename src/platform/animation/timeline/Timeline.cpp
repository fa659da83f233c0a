/*
 * Describes how timelines are stored, checks them on loading and measures their length. OnLoaded
 * refuses empty tracks, so Duration can walk a loaded timeline without testing for them.
 */
#include "platform/animation/timeline/Timeline.h"

#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(Timeline::DurationMode, BasedOnClips, Fixed);

REFLECT(ClipAsset) {}

REFLECT(TimelineClip) {
    FIELD(DisplayName);
    FIELD(Start);
    FIELD(Duration);
    FIELD(Does);
}

REFLECT(TimelineTrack) {
    FIELD(Name);
    FIELD(Clips);
}

REFLECT(Timeline, Resource) {
    FIELD(Tracks);
    FIELD(Mode);
    FIELD(FixedDuration);
}

TimelineClip& TimelineTrack::AddClip(std::shared_ptr<ClipAsset> does) {
    // The clip starts at 0 and lasts 0 seconds until the caller sets its times.
    return Clips.emplace_back(TimelineClip{.DisplayName = std::string(ClipDisplayName()), .Does = std::move(does)});
}

void Timeline::OnLoaded() {
    for (const std::shared_ptr<TimelineTrack>& track : Tracks) {
        if (!track)
            throw DataError("a timeline has an empty entry among its tracks");
        for (TimelineClip& clip : track->Clips) {
            // Negating the whole test also refuses a time that is not a number, which a check for
            // below zero would let through.
            if (!(clip.Start >= 0.0 && clip.Duration >= 0.0))
                throw DataError(
                    fmt::format("a clip of the track \"{}\" has a negative start or duration", track->Name));
            if (clip.DisplayName.empty())
                clip.DisplayName = track->ClipDisplayName();
        }
    }
}

double Timeline::Duration() const {
    if (Mode == DurationMode::Fixed)
        return FixedDuration;
    // The latest end counts, not the sum: clips over 0 to 4 and 3 to 5 give 5. With no clips the
    // length is 0.
    double end = 0.0;
    for (const std::shared_ptr<TimelineTrack>& track : Tracks)
        for (const TimelineClip& clip : track->Clips)
            end = std::max(end, clip.End());
    return end;
}

} // namespace Platform
