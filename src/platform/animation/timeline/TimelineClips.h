// The clips that any timeline may use: one that calls into the scene, and one that runs another object's timeline.
#pragma once

#include "platform/animation/timeline/Timeline.h"

namespace Platform {

class SceneObject;

/// At its start, makes the calls that the director's Signals list under Name.
class SignalClip final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director,
                                                   const TimelineTrack& track) const override;

    std::string Name;
};

/// Plays the director on the source object by this clip's clock. Its graph starts with the outer one, so that what it
/// will bring in can be hidden until its turn.
class ControlClip final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director,
                                                   const TimelineTrack& track) const override;

    ExposedRef<SceneObject> Source;
    bool ControlsActivation = true; ///< The object is active during the clip, and only then.
};

/// A track of ControlClips.
class ControlTrack : public TimelineTrack {};

} // namespace Platform
