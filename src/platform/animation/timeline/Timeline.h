// A sequence: tracks of clips, each of which does something for a stretch of time. Times are in seconds.
//
// A timeline is shared and knows no scene. The TimelineDirector that plays it supplies the objects that it names.
// A new kind of clip is a ClipAsset, which holds what is authored, and a ClipBehaviour, which plays it.
#pragma once

#include "platform/reflect/Values.h"

namespace Platform {

class TimelineDirector;
class TimelineTrack;

/// A clip's own clock.
struct ClipClock {
    double Time = 0.0; ///< From the clip's start.
    double Duration = 0.0;
    bool IsDone = false; ///< Set once the clip has reached its end; a behaviour may set it earlier.
};

/// One playing of one clip. However long the frames are, a clip that the director gets past has been played, shown at
/// its end, and paused.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;

    /// For every clip of the timeline, when it begins to play.
    virtual void OnGraphStart() {}
    virtual void OnPlay(ClipClock& /*clock*/) {}
    virtual void OnBeforeFrame(ClipClock& /*clock*/) {}
    /// The clip has ended, or the director stopped in the middle of it.
    virtual void OnPause() {}
    /// For every clip of a timeline that has started, when it is stopped or rebuilt.
    virtual void OnGraphStop() {}
};

class ClipAsset {
public:
    virtual ~ClipAsset() = default;

    /// Called when the director builds its graph. Null makes the clip do nothing.
    virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director,
                                                           const TimelineTrack& track) const = 0;
};

struct TimelineClip {
    double End() const { return Start + Duration; }

    std::string DisplayName;
    double Start = 0.0;
    double Duration = 0.0;
    std::shared_ptr<ClipAsset> Does;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    /// The result is valid until the next clip is added.
    TimelineClip& AddClip(std::shared_ptr<ClipAsset> does);
    /// For the clips that have none of their own.
    virtual std::string_view ClipDisplayName() const { return {}; }

    std::string Name;
    std::vector<TimelineClip> Clips;
};

class Timeline final : public Resource {
public:
    enum class DurationMode { BasedOnClips, Fixed };

    void OnLoaded() override;

    double Duration() const;

    template<std::derived_from<TimelineTrack> T>
    T& AddTrack(std::string name) {
        const auto track = std::make_shared<T>();
        track->Name = std::move(name);
        Tracks.push_back(track);
        return *track;
    }

    /// The tracks of a class and its subclasses, in order.
    template<std::derived_from<TimelineTrack> T>
    std::vector<T*> TracksOf() const {
        std::vector<T*> found;
        for (const std::shared_ptr<TimelineTrack>& track : Tracks)
            if (T* match = dynamic_cast<T*>(track.get()))
                found.push_back(match);
        return found;
    }

    std::vector<std::shared_ptr<TimelineTrack>> Tracks;
    DurationMode Mode = DurationMode::BasedOnClips;
    double FixedDuration = 0.0;
};

/// A scene object, or a component of one, that a clip knows by a name which the director resolves. Written as the name.
template<class T>
struct ExposedRef {
    std::string Name;

    friend void ReadValue(ExposedRef& value, const DataNode& node, ReadContext& context) {
        ReadData(value.Name, node, context);
    }
    friend DataNode WriteValue(const ExposedRef& value) { return value.Name; }
};

} // namespace Platform
