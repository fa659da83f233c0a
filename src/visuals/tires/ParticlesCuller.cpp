/*
 * Decides each frame whether a group of particle systems should run, from the distance to the main
 * camera and, if asked, from whether the object's position is in view. OnFrame works out the
 * wanted state, and SetCullState carries it out when it differs from the present one.
 * OffscreenDeltaTime links the two: OnFrame adds to it while the state is OutOfRange, and
 * SetCullState spends it on the return.
 */
#include "visuals/tires/ParticlesCuller.h"

#include "platform/graphics/Camera.h"
#include "render/camera/views/PlayerCameraController.h"

namespace Orvo::Velmora {

REFLECT_ENUM(CullState, None, OutOfRange, InRange);
REFLECT(ParticlesCuller, Component) {
    FIELD(ParticleSystems);
    FIELD(Distance);
    FIELD(CompensateOffScreenTime);
    FIELD(IncludeChildren);
    FIELD(FrustumTest);
}

void ParticlesCuller::OnLoaded() {
    SqrDistance = Distance * Distance;
}

void ParticlesCuller::OnWake() {
    ParticleRenderers = ParticleSystems;
}

void ParticlesCuller::OnFrame() {
    const Ref<Camera> camera = PlayerCameraController::Main();
    // Without a camera the state stays as it was and no time is counted.
    if (!camera)
        return;
    if (State == CullState::OutOfRange)
        OffscreenDeltaTime += Time::Delta();
    SqrDistance = Distance * Distance;
    const Vec3 position = GetTransform().Position();
    // Both sides are squares: with Distance 100, a camera 120 away gives 14400 > 10000 and culls,
    // while one exactly 100 away does not.
    if (Math::DistanceSquared(position, camera->GetTransform().Position()) > SqrDistance) {
        SetCullState(CullState::OutOfRange);
    } else if (!FrustumTest) {
        SetCullState(CullState::InRange);
    } else {
        const Vec3 viewport = camera->WorldToViewport(position);
        // The z test is needed because a point behind the camera can also project into the 0 to 1
        // square. Only the object's position is tested, not the spread of its particles.
        const bool inView =
            viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f && viewport.z > 0.0f;
        SetCullState(inView ? CullState::InRange : CullState::OutOfRange);
    }
}

void ParticlesCuller::SetCullState(CullState inNewState) {
    // Without this, each frame spent out of range would set OffscreenDeltaTime back to zero.
    if (inNewState == State)
        return;
    bool anyStopped = false;
    bool advanced = false;
    for (const Ref<ParticleSystem>& system : ParticleSystems) {
        if (system->IsStopped()) {
            anyStopped = true;
            continue;
        }
        if (inNewState == CullState::InRange) {
            if (system->IsPaused()) {
                if (CompensateOffScreenTime && OffscreenDeltaTime > 0.0f) {
                    system->Simulate(OffscreenDeltaTime, IncludeChildren, false);
                    advanced = true;
                }
                system->Play(IncludeChildren);
            }
            SetRenderersEnabled(true);
        } else if (inNewState == CullState::OutOfRange) {
            if (!system->IsPaused())
                system->Pause(IncludeChildren);
            OffscreenDeltaTime = 0.0f;
            SetRenderersEnabled(false);
        }
    }
    // Reset after the loop, not in it, so that every paused system is run on by the same time.
    if (advanced)
        OffscreenDeltaTime = 0.0f;
    State = anyStopped ? CullState::None : inNewState;
}

void ParticlesCuller::SetRenderersEnabled(bool inEnabled) {
    for (const Ref<ParticleSystem>& renderer : ParticleRenderers)
        if (renderer->IsEnabled() != inEnabled)
            renderer->SetEnabled(inEnabled);
}

bool ParticlesCuller::IsAnyParticleSystemPlaying() const {
    return std::ranges::any_of(ParticleSystems, [](const Ref<ParticleSystem>& system) { return system->IsPlaying(); });
}

void ParticlesCuller::UpdateDistanceToCurrent() {
    if (const Ref<Camera> camera = PlayerCameraController::Main()) {
        Distance = Math::Distance(GetTransform().Position(), camera->GetTransform().Position());
        SqrDistance = Distance * Distance;
    }
}

} // namespace Orvo::Velmora
