// The timeline track that chooses among virtual cameras. Bind it to a CameraBrain; unbound, it does nothing.
#pragma once

#include "platform/animation/timeline/Timeline.h"

namespace Platform {

class VirtualCamera;

class ShotTrack final : public TimelineTrack {};

class ShotClip final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(TimelineDirector& director,
                                                   const TimelineTrack& track) const override;

    ExposedRef<VirtualCamera> Camera;
    ExposedRef<VirtualCamera> From; ///< Where the blend begins. None: at the shot written before this one.
    double BlendSeconds = 0.0;      ///< 0 is a cut. A blend as long as the clip makes a travelling shot.
};

} // namespace Platform
