/*
 * Turns authored shot clips into requests to a CameraBrain. The cameras are resolved once, when
 * the behaviour is created, and the behaviour then repeats its shot before each frame with new
 * progress, as the brain drops a shot after using it.
 */
#include "platform/animation/rig/ShotTrack.h"

#include "platform/animation/rig/CameraBrain.h"
#include "platform/animation/timeline/TimelineDirector.h"

namespace Platform {

REFLECT(ShotTrack, TimelineTrack) {}

REFLECT(ShotClip, ClipAsset) {
    FIELD(Camera);
    FIELD(From);
    FIELD(BlendSeconds);
}

namespace {

class ShotBehaviour final : public ClipBehaviour {
public:
    ShotBehaviour(Ref<CameraBrain> brain, const CameraBrain::Shot& shot, double blendSeconds)
        : m_brain(brain), m_shot(shot), m_blendSeconds(blendSeconds) {}

    void OnBeforeFrame(ClipClock& clock) override {
        // A blend of 0 seconds never reaches the division, since no time from 0 on is below it,
        // and progress is 1. At 0.5 of 2 seconds, 0.25 is smoothed to about 0.16.
        const double along = clock.Time < m_blendSeconds ? clock.Time / m_blendSeconds : 1.0;
        m_shot.Progress = Math::SmoothStep(0.0f, 1.0f, static_cast<float>(along));
        if (m_brain)
            m_brain->Show(m_shot);
    }

private:
    Ref<CameraBrain> m_brain;
    CameraBrain::Shot m_shot;
    double m_blendSeconds;
};

ExposedRef<VirtualCamera> CameraBefore(const ShotClip& shot, const TimelineTrack& track) {
    ExposedRef<VirtualCamera> before;
    // The order of the list counts, not the start times. The first shot gets an empty name.
    for (const TimelineClip& clip : track.Clips) {
        const auto* other = dynamic_cast<const ShotClip*>(clip.Does.get());
        if (other == &shot)
            break;
        if (other)
            before = other->Camera;
    }
    return before;
}

} // namespace

std::unique_ptr<ClipBehaviour> ShotClip::CreateBehaviour(TimelineDirector& director, const TimelineTrack& track) const {
    const CameraBrain::Shot shot{.From = director.Resolve(From.Name.empty() ? CameraBefore(*this, track) : From),
                                 .To = director.Resolve(Camera)};
    // The behaviour is made all the same, and a shot without a target leaves the brain on its
    // highest virtual camera.
    if (!shot.To)
        Log::Error("{0}: there is no virtual camera \"{1}\" among its references.", director.Describe(), Camera.Name);
    return std::make_unique<ShotBehaviour>(director.Binding(track).As<CameraBrain>(), shot, BlendSeconds);
}

} // namespace Platform
