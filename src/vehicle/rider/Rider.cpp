/*
 * Moves a rider between three states, unbound, on the bike and fallen, and keeps the third-person
 * model in step with them. Binding parents the rider to the vehicle and the model to the seat.
 * After that, the late frame polls the bike's fall flag, and SetState turns a change into an
 * animation mode of the controller. Race events take another path: they go straight to the
 * controller, whatever the state.
 */
#include "vehicle/rider/Rider.h"

#include "core/events/PayloadEvents.h"
#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"
#include "platform/graphics/Renderer.h"
#include "vehicle/VKZBike.h"
#include "vehicle/rider/RaceStanding.h"
#include "vehicle/rider/RiderAnimatorController.h"

namespace Orvo::VKZ {

REFLECT_ENUM(Rider::EState, None, OnBike, Fallen);

REFLECT(Rider, Velmora::Driver) {
    FIELD(ThirdPersonGameObject);
    FIELD(PreRaceEvent);
    FIELD(RaceStartEvent);
    FIELD(PostRaceEvent);
    FIELD(ThirdPersonRenderers);
    FIELD(ThirdPersonAnimatorController);
}

namespace {

/// Those who finish in the first places count as winners.
constexpr int WinningPlaces = 4;

} // namespace

void Rider::OnWake() {
    GameEvent::Register(PreRaceEvent, this, &Rider::OnPreRace);
    GameEvent::Register(RaceStartEvent, this, &Rider::OnRaceStart);
    GameEvent::Register(PostRaceEvent, this, &Rider::OnPostRace);
}

void Rider::OnDestroy() {
    // Each registration in OnWake has its counterpart here, so an event added there needs a line
    // here too.
    GameEvent::Unregister(PreRaceEvent, this, &Rider::OnPreRace);
    GameEvent::Unregister(RaceStartEvent, this, &Rider::OnRaceStart);
    GameEvent::Unregister(PostRaceEvent, this, &Rider::OnPostRace);
}

void Rider::Init(Ref<SceneObject> inThirdPersonGameObject, std::vector<Ref<Renderer>> inThirdPersonRenderers) {
    ThirdPersonGameObject = inThirdPersonGameObject;
    ThirdPersonRenderers = std::move(inThirdPersonRenderers);
    // Looked up on the model itself, so without a model, or without that component on it, the
    // controller becomes null and the race events pass without effect.
    ThirdPersonAnimatorController =
        ThirdPersonGameObject ? ThirdPersonGameObject->GetComponent<RiderAnimatorController>() : nullptr;
}

Ref<VKZBike> Rider::GetVehicle() const {
    return Vehicle.As<VKZBike>();
}

void Rider::OnBindToVehicle(Ref<Velmora::Vehicle> vehicle) {
    if (!vehicle)
        return;
    Attach(GetTransform(), vehicle->GetTransform());
    if (ThirdPersonGameObject) {
        // Reads the base's Vehicle through GetVehicle, not the argument, so Vehicle must already
        // hold the bike when this runs. For a rider that is OnBike already, SetState below returns
        // early, and this call alone moves the model to the new seat.
        AttachToSeat();
        if (ThirdPersonAnimatorController)
            ThirdPersonAnimatorController->BindToVehicle(vehicle);
    }
    SetState(EState::OnBike);
}

void Rider::OnUnbindFromVehicle() {
    Detach(GetTransform());
    if (ThirdPersonGameObject)
        Detach(ThirdPersonGameObject->GetTransform());
    if (ThirdPersonAnimatorController) {
        ThirdPersonAnimatorController->OnUnbindFromBike();
        // OnUnbindFromBike drops the input but leaves Bike set. Without this line the controller
        // would go on feeding its animator and read the input that is gone.
        ThirdPersonAnimatorController->Bike = nullptr;
    }
    SetState(EState::None);
}

void Rider::AttachToSeat() {
    if (ThirdPersonGameObject)
        Attach(ThirdPersonGameObject->GetTransform(), GetVehicle()->DriverSeat);
}

void Rider::OnLateFrame() {
    UpdateState();
}

void Rider::UpdateState() {
    // An unbound rider has no bike to ask, so this must come before GetVehicle is used.
    if (State == EState::None)
        return;
    const bool isFallen = GetVehicle()->VehicleDataProvider->IsFallen();
    // Only a change acts: a fall seen in one frame gives Fallen, and the following frames with the
    // flag still up match neither branch, so the ragdoll starts once per fall.
    if (State == EState::OnBike && isFallen)
        SetState(EState::Fallen);
    else if (State == EState::Fallen && !isFallen)
        SetState(EState::OnBike);
}

void Rider::SetState(EState inState) {
    if (inState == State)
        return;
    State = inState;
    switch (State) {
    case EState::Fallen:
        ThirdPersonAnimatorController->SetAnimationMode(RiderAnimatorController::AnimationMode::Ragdoll);
        break;
    case EState::OnBike:
        ThirdPersonAnimatorController->SetAnimationMode(RiderAnimatorController::AnimationMode::Animator);
        AttachToSeat(); // the ragdoll may have carried the model away
        break;
    // The animation mode is left alone: a rider unbound during a fall stays in Ragdoll until the
    // next binding sets OnBike.
    case EState::None: break;
    }
}

void Rider::SetThirdPersonEnabled(bool inEnabled) {
    SetGameObjectEnabled(inEnabled, ThirdPersonGameObject);
    SetRendererEnabled(inEnabled, ThirdPersonRenderers);
}

void Rider::SetGameObjectEnabled(bool inEnabled, const Ref<SceneObject>& inGameObject) {
    if (inGameObject)
        inGameObject->SetActive(inEnabled);
}

void Rider::SetRendererEnabled(bool inEnabled, const std::vector<Ref<Renderer>>& inRenderers) {
    for (const Ref<Renderer>& renderer : inRenderers)
        if (renderer)
            renderer->SetEnabled(inEnabled);
}

void Rider::Attach(Ref<Transform> Attachee, Ref<Transform> Target) {
    if (!Attachee)
        return;
    // A null target leaves the attachee without a parent, and the pose below then counts from the
    // scene's origin.
    Attachee->Owner().SetParent(Target ? Ref<SceneObject>(Target->Owner()) : nullptr);
    // Set after the parenting, because local values are relative to the new parent.
    Attachee->SetLocalPose(Math::Zero, Math::Identity);
    Attachee->SetLocalScale(Vec3(1.0f));
}

void Rider::Detach(Ref<Transform> Attachee) {
    if (Attachee)
        Attachee->Owner().SetParent(nullptr, true);
}

void Rider::OnPreRace() {
    if (ThirdPersonAnimatorController)
        ThirdPersonAnimatorController->OnPreRace();
}

void Rider::OnRaceStart() {
    if (ThirdPersonAnimatorController)
        ThirdPersonAnimatorController->OnRaceStart();
}

void Rider::OnPostRace() {
    const bool isWinner = IsLocalHumanWinner();
    if (ThirdPersonAnimatorController)
        ThirdPersonAnimatorController->OnPostRace(isWinner);
}

bool Rider::IsLocalHumanWinner() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<RaceStanding> race = scenes ? scenes->CurrentGameState.As<RaceStanding>() : nullptr;
    const std::optional<int> place = race ? race->LocalHumanPlace() : std::nullopt;
    // Places count from 0, so 3, the fourth rider home, still wins and 4 does not.
    return place && *place < WinningPlaces;
}

} // namespace Orvo::VKZ
