/*
 * Chooses which tyre effect one wheel shows. Init builds the emitters, all disabled, and maps
 * grounds to them; until it finishes, OnLateFrame does nothing. From then on OnLateFrame reads the
 * wheel into mWheelState and swaps emitters when the ground calls for another, and OnFrame passes
 * the state last read to the active emitter.
 */
#include "visuals/tires/WheelParticlesManager.h"

#include "platform/graphics/Graphics.h"
#include "vehicle/telemetry/VehicleDataProvider.h"
#include "visuals/tires/TireFX.h"

namespace Orvo::Velmora::Gfx {

REFLECT(WheelParticlesManager, Component) {
    FIELD(VehicleDataProvider);
    FIELD(WheelIndex);
    FIELD(WheelsAnchor);
}

Step<> WheelParticlesManager::Init() {
    // Where nothing draws, no emitter is made and the manager stays idle: a headless race would otherwise make three
    // effects for each wheel of the field, and follow them every frame.
    if (!Platform::Graphics::SomethingDraws())
        co_return;
    Velmora::WheelState state;
    if (!VehicleDataProvider || !VehicleDataProvider->GetWheelState(WheelIndex, state)) {
        Log::Error("VehicleDataProvider is null or cannot Get State of wheel @ index {0}", WheelIndex);
        SetEnabled(false);
        co_return;
    }
    mWheelState = state;
    const Ref<SceneObject> particles = SceneObject::Create(
        ObjectName() + "_particles", WheelsAnchor ? Ref<SceneObject>(WheelsAnchor->Owner()) : Ref<SceneObject>());
    particles->GetTransform().SetLocalPose(Math::Zero, Math::Identity);
    particles->GetTransform().SetLocalScale(Math::One);

    // A local copy, because the loop below can suspend at Instantiate and the table in TireFX may
    // be rebuilt in the meantime.
    std::vector<TireFX::FXSettings> table;
    if (const Ref<TireFX> tireFX = TireFX::Instance())
        tireFX->GetAllSettings(table);
    std::vector<std::pair<AssetReference, Ref<WheelParticlesController>>> made; // by template, in this Init
    for (const TireFX::FXSettings& settings : table) {
        // Three grounds that use two templates give two emitters and three map entries.
        const auto already = std::ranges::find(made, settings._ParticlePrefab, &decltype(made)::value_type::first);
        Ref<WheelParticlesController> controller;
        if (already != made.end()) {
            controller = already->second;
        } else {
            const Ref<SceneObject> instance = co_await settings._ParticlePrefab.Instantiate(particles);
            // The component may have been destroyed during the await, so its fields are not used
            // again until IsAlive has been asked. Leaving here keeps Initialized false.
            if (!instance || !IsAlive())
                co_return;
            controller = instance->GetComponent<WheelParticlesController>();
            if (!controller) {
                Log::Warning("The Instantiated Particle prefab hasnt a particles controller, please add it on {0}",
                             settings._ParticlePrefab.RuntimeKey());
                // The ground gets no map entry, so it shows no effect.
                instance->Destroy();
                continue;
            }
            controller->SetEnabled(false);
            made.emplace_back(settings._ParticlePrefab, controller);
        }
        EmittersMap[settings.PhysicMaterial] = controller;
    }
    // Set last, so that OnLateFrame never picks from a half-filled map.
    Initialized = true;
}

void WheelParticlesManager::OnFrame() {
    if (ParticlesController)
        ParticlesController->SetWheelState(mWheelState);
}

void WheelParticlesManager::OnLateFrame() {
    if (!Initialized)
        return;
    if (!VehicleDataProvider || !VehicleDataProvider->GetWheelState(WheelIndex, mWheelState)) {
        Log::Warning("Cannot get reliable WheelState");
        return;
    }
    const Ref<WheelParticlesController> previous = ParticlesController;
    const Asset<Platform::PhysicMaterial>& ground = mWheelState.collision.groundMaterial;
    // Only a known ground under a grounded wheel counts. A jump from gravel back to gravel changes
    // nothing, while a new ground with no emitter sets ParticlesController to null.
    if (mWheelState.isGrounded && ground && ground != GroundMaterial) {
        GroundMaterial = ground;
        const Ref<WheelParticlesController>* emitter = EmittersMap.TryGet(ground);
        ParticlesController = emitter ? *emitter : nullptr;
    }
    // Two grounds that share an emitter end here, so the effect runs on without a restart.
    if (ParticlesController == previous)
        return;
    if (previous)
        previous->SetEnabled(false);
    if (ParticlesController) {
        // Before it is enabled, so that what reads the wheel on enabling (the emitter's radius) has it already.
        ParticlesController->SetWheelState(mWheelState);
        ParticlesController->SetEnabled(true);
    }
}

} // namespace Orvo::Velmora::Gfx
