// Pauses and hides particle systems that are far from the player's camera or out of its view, and when they come
// back runs them on by the time they were away, so that a smoke trail does not start afresh.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ParticleSystem.h"

namespace Orvo::Velmora {

enum class CullState : int32_t { None, OutOfRange, InRange };

class ParticlesCuller final : public Component {
public:
    void OnLoaded() override;
    void OnWake() override;
    void OnFrame() override;

    /// Stopped systems are left alone; while any is stopped the state is None, and the next frame decides again.
    void SetCullState(CullState inNewState);
    void SetRenderersEnabled(bool inEnabled);
    bool IsAnyParticleSystemPlaying() const;
    /// For authoring: the distance becomes that of the player's camera now.
    void UpdateDistanceToCurrent();
    CullState GetState() const { return State; }

    std::vector<Ref<ParticleSystem>> ParticleSystems;
    float Distance = 100.0f; ///< Metres from the camera beyond which they are culled.
    bool CompensateOffScreenTime = true;
    bool IncludeChildren = true;
    bool FrustumTest = true;
    float OffscreenDeltaTime = 0.0f; ///< Seconds spent out of range.

private:
    CullState State = CullState::None;
    float SqrDistance = 10000.0f;
    std::vector<Ref<ParticleSystem>> ParticleRenderers; ///< The systems draw themselves.
};

} // namespace Orvo::Velmora
