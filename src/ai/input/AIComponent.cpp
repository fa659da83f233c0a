/*
 * Starts the mind of a player's vehicle and decides whose input reaches that vehicle. Init stores
 * the controller and takes a copy of the vehicle's input providers, which EnableAI then switches
 * on or off. The race variant finds the vehicle first; the bike variant also gives the mind its
 * spline and psyche, plus separate assist values when the player is human.
 */
#include "ai/input/AIComponent.h"

#include "ai/input/AIVehicleInputProvider.h"
#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/logging/LogManager.h"
#include "db/VKZAIRecords.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/TrackManager.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

REFLECT(AIComponent, Component) {}
REFLECT(RaceAiComponent, AIComponent) {}

void AIComponent::Init(Ref<Velmora::PlayerController> owner) {
    PlayerController = owner;
    // A copy: providers that join the vehicle's stack after Init are not switched by EnableAI.
    _InputProviders = GetProviders();
    if (!_InputProviders)
        LogManager::Log(LogSeverity::ERROR, LogManager::AISYSTEM_LOGCTX, "NO PROV");
}

void AIComponent::EnableAI(bool isHuman, bool isAiControlled) {
    if (!_InputProviders)
        return;
    // A human handed over to the AI (true, true) counts as AI-ridden: only the AI provider stays
    // enabled, and its Mult modifier goes off, so the AI's values stand.
    const bool humanRides = isHuman && !isAiControlled;
    for (const auto& provider : *_InputProviders)
        provider->SetEnabled(humanRides || provider->IsExactly<AIVehicleInputProvider>());
    // The AI provider runs for a human too; there its Mult modifier writes the human's input back
    // over the AI's.
    for (const auto& provider : *_InputProviders)
        if (provider->IsExactly<AIVehicleInputProvider>())
            provider.As<AIVehicleInputProvider>()
                ->GetVehicleInputProviderModifiers<AIVehicleInputProviderModifierMult>()
                ->SetEnabled(humanRides);
}

void RaceAiComponent::Init(Ref<Velmora::PlayerController> owner) {
    // Must precede the base Init, which calls GetProviders; the bike's override reads Vehicle.
    Vehicle = owner.As<RacePlayerController>()->GetVehicle();
    AIComponent::Init(owner);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {
namespace {

void InstallAssistValues(AIMind& mind, const AICompetitorConfigData& values) {
    AIConfig& config = mind.AiConfig();
    config.mCurvatureToSpeed = values.HumanAICurvatureToSpeed;
    config.mBrakeStep = values.HumanAIBrakeStep;
    config.mThrottleStep = values.HumanAIThrottleStep;
    config.mTargetToSteerPow = values.HumanSteerPow;

    AISplineInfoCollectorSensor& sensor = *mind.GetComponentInChildren<AISplineInfoCollectorSensor>();
    sensor.splineSamplesMinDistance = values.HumanAISplineSamplesMinDistance;
    sensor.splineSamplesMaxDistance = values.HumanAISplineSamplesMaxDistance;
    sensor.splineFollowerMinDistance = values.HumanAISplineFollowerMinDistance;
    sensor.splineFollowerMidDistance = values.HumanAISplineFollowerMidDistance;
    sensor.splineFollowerMaxDistance = values.HumanAISplineFollowerMaxDistance;
}

} // namespace

REFLECT(BikeRaceAiComponent, RaceAiComponent) {}

void BikeRaceAiComponent::Init(Ref<Velmora::PlayerController> owner) {
    RaceAiComponent::Init(owner);

    AIMind& mind = *Vehicle->GetComponentInChildren<AIMind>();
    mind.Init();
    mind.SetSpline(TrackManager::Instance()->AISpline());

    // AiData is read here, so SetConfiguration has to come before Init.
    const Asset<AICompetitorConfigData> config = AiData ? AiData.As<VKZDBAIConfData>()->AiConfigurationData : nullptr;
    mind.ConfigurePsyche(config);
    if (owner->PlayerState->IsHuman)
        InstallAssistValues(mind, *config);
}

std::optional<AIComponent::Providers> BikeRaceAiComponent::GetProviders() const {
    return Vehicle.As<VKZBike>()->InputController->InputStack;
}

} // namespace Orvo::VKZ
