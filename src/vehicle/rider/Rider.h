// The driver of a bike in a race. It sits its third-person model on the bike's seat, hands the model to the ragdoll
// while the bike is down and back when it is up, and tells the model's animator how the race stands.
#pragma once

#include "vehicle/rider/Driver.h"

namespace Platform {
class Renderer;
}

namespace Orvo::Velmora {
class GameStateChangedEvent;
}

namespace Orvo::VKZ {

class RiderAnimatorController;
class VKZBike;

class Rider final : public Velmora::Driver {
public:
    enum class EState { None, OnBike, Fallen };

    /// Registers on the three race events.
    void OnWake() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    /// Once, after spawning and before binding. The object may be none.
    void Init(Ref<SceneObject> inThirdPersonGameObject, std::vector<Ref<Renderer>> inThirdPersonRenderers);
    void OnBindToVehicle(Ref<Velmora::Vehicle> vehicle) override;
    void OnUnbindFromVehicle() override;

    void SetThirdPersonEnabled(bool inEnabled);

    const Ref<SceneObject>& ThirdPerson() const { return ThirdPersonGameObject; }
    /// None while unbound, or bound to another kind of vehicle.
    Ref<VKZBike> GetVehicle() const;

    /// Parents the attachee to the target at its origin, unturned and unscaled.
    static void Attach(Ref<Transform> Attachee, Ref<Transform> Target);
    /// Takes the attachee out of its parent where it stands.
    static void Detach(Ref<Transform> Attachee);

    /// Whether the local human finished in the first four; every rider celebrates by the human's place. False for a
    /// human without a place in the results, and outside a race.
    static bool IsLocalHumanWinner();

    Ref<SceneObject> ThirdPersonGameObject;
    Asset<Velmora::GameStateChangedEvent> PreRaceEvent;
    Asset<Velmora::GameStateChangedEvent> RaceStartEvent;
    Asset<Velmora::GameStateChangedEvent> PostRaceEvent;
    std::vector<Ref<Renderer>> ThirdPersonRenderers;
    EState State = EState::None;
    Ref<RiderAnimatorController> ThirdPersonAnimatorController;

private:
    void UpdateState();
    void SetState(EState inState);
    void AttachToSeat();

    void OnPreRace();
    void OnRaceStart();
    void OnPostRace();

    static void SetGameObjectEnabled(bool inEnabled, const Ref<SceneObject>& inGameObject);
    static void SetRendererEnabled(bool inEnabled, const std::vector<Ref<Renderer>>& inRenderers);
};

} // namespace Orvo::VKZ
