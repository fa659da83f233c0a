// Gives the enabled directors, animators and camera brains their turns in the frame.
#pragma once

#include "platform/animation/animator/Animator.h"
#include "platform/animation/rig/CameraBrain.h"
#include "platform/animation/timeline/TimelineDirector.h"
#include "platform/scene/Roster.h"
#include "platform/scene/Runtime.h"

namespace Platform {

class AnimationService final : public Service {
public:
    void OnPhase(FramePhase phase) override;

    Roster<TimelineDirector> Directors;
    Roster<Animator> Animators;
    Roster<VirtualCamera> VirtualCameras;
    Roster<CameraBrain> Brains;

private:
    Ref<VirtualCamera> HighestCamera();
};

} // namespace Platform
