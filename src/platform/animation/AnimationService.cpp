/*
 * Updates directors, animators and camera brains in separate phases of the frame, and hands each
 * brain the virtual camera that ranks highest at that moment.
 */
#include "platform/animation/AnimationService.h"

namespace Platform {

void AnimationService::OnPhase(FramePhase phase) {
    switch (phase) {
    case FramePhase::Timelines: Directors.ForEach([](TimelineDirector& director) { director.Tick(); }); break;
    case FramePhase::Animation:
        Animators.ForEach([](Animator& animator) {
            animator.Evaluate(animator.UnscaledTime ? Time::UnscaledDelta() : Time::Delta());
        });
        break;
    case FramePhase::CameraRig: Brains.ForEach([&](CameraBrain& brain) { brain.Drive(HighestCamera()); }); break;
    default: break;
    }
}

Ref<VirtualCamera> AnimationService::HighestCamera() {
    Ref<VirtualCamera> highest;
    VirtualCameras.ForEach([&](VirtualCamera& camera) {
        // Among equals the camera visited last wins. Null when there is no camera at all.
        if (!highest || camera.Priority >= highest->Priority)
            highest = camera;
    });
    return highest;
}

} // namespace Platform
