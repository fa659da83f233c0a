#include "Players.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/RiderRecords.h"
#include "db/VKZAIRecords.h"
#include "platform/assets/AssetStore.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/scene/Template.h"
#include "race/session/cast/BikeRaceGameMode.h"
#include "race/track/TrackManager.h"
#include "support/race/RaceScript.h"
#include "vehicle/input/SteerSensitivityInputModifier.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvo::VKZ {
namespace {

/// The personality of the rival in the middle of the grid by skill.
Asset<AICompetitorConfigData> MiddleOfTheField() {
    using namespace RaceScript;
    std::vector<std::shared_ptr<RaceEventCompetitor>> rivals;
    std::ranges::copy_if(Race()->GetCompetitors(), std::back_inserter(rivals), &RaceEventCompetitor::IsAI);
    if (rivals.empty())
        throw std::runtime_error("the race has no rivals");
    std::ranges::sort(rivals, {}, [](const std::shared_ptr<RaceEventCompetitor>& rival) {
        return rival->Data->Driver.As<VKZDBDriver>()->BaseSkill;
    });
    return rivals[rivals.size() / 2]->Data->AiData.As<VKZDBAIConfData>()->AiConfigurationData;
}

/// That rival's, at another skill from 0 to 1 if one is given.
Asset<AICompetitorConfigData> Personality(float skill) {
    Asset<AICompetitorConfigData> personality = MiddleOfTheField();
    if (skill < 0.0f)
        return personality;
    personality = Clone(personality);
    personality->SetSkillMediumValue(skill, skill);
    return personality;
}

/// In place of the player's own AI, which rides slower than the slowest rival so that the driving aids leave him room:
/// the rivals' mind and look-ahead (ai/rider, as every rival's bike carries it), the personality of the rival in the
/// middle of the field (at the skill if one is given), and the player's own bike with its wear and kits.
void RideAsTheMiddleOfTheField(float skill) {
    using namespace RaceScript;
    const Ref<RacePlayerController> human = Human();
    human->SetAIControlled(true);
    const std::shared_ptr<RaceEventCompetitor> player = Race()->GetLocalHumanPlayerCompetitor();
    HumanBike()->SetStats(BikeRaceGameMode::PlayersOwnStats(*player->Data->Driver.As<VKZDBDriver>()->GetVehicle()));

    // A rival's brain, made where nothing runs it, to be read.
    const Ref<SceneObject> shelf = SceneObject::Create("RivalsBrain");
    shelf->SetActive(false);
    const Ref<SceneObject> brain = Assets().Load<Template>("ai/rider")->Instantiate(shelf);
    const AIMind& rival = *brain->GetComponentInChildren<AIMind>(true);
    const AISplineInfoCollectorSensor& rivalSight = *brain->GetComponentInChildren<AISplineInfoCollectorSensor>(true);

    AIMind& mind = *human->GetVehicle()->GetComponentInChildren<AIMind>();
    AISplineInfoCollectorSensor& sight = *mind.GetComponentInChildren<AISplineInfoCollectorSensor>();
    mind.AiConfig() = rival.AiConfig();
    sight.splineSamplesMinDistance = rivalSight.splineSamplesMinDistance;
    sight.splineSamplesMaxDistance = rivalSight.splineSamplesMaxDistance;
    sight.splineFollowerMinDistance = rivalSight.splineFollowerMinDistance;
    sight.splineFollowerMidDistance = rivalSight.splineFollowerMidDistance;
    sight.splineFollowerMaxDistance = rivalSight.splineFollowerMaxDistance;
    mind.ConfigurePsyche(Personality(skill));
    shelf->Destroy();
}

/// How far a pad's axis is pushed for this value of its control, through the dead zone and the curve of its binding.
float Travel(float value, const AxisBinding& binding) {
    const float shaped = std::pow(std::abs(value), 1.0f / binding.Exponent);
    return std::copysign(Math::Lerp(binding.DeadZone, 1.0f, shaped), value);
}

} // namespace

void TurnAidsOff(const std::string& aids) {
    SettingsData& settings = *PlayerDataSystem::GetContainer<SettingsData>();
    for (std::string_view rest = aids; !rest.empty();) {
        const size_t comma = rest.find(',');
        const std::string_view aid = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (aid == "steer")
            settings.SetValue(ObjectId("AutoSteer"), false);
        else if (aid == "brake")
            settings.SetValue(ObjectId("AutoBrake"), 0);
        else if (aid == "corner")
            settings.SetValue(ObjectId("CorneringHelp"), false);
        else if (aid == "traction")
            settings.SetValue(ObjectId("TractionControl"), 0);
        else
            throw std::runtime_error(fmt::format("the aids are steer, brake, corner and traction, not {}", aid));
    }
}

PlayersRider::PlayersRider(std::string player, float skill) : m_player(std::move(player)), m_skill(skill) {
    if (m_player != "own" && m_player != "throttle" && m_player != "rider" && m_player != "steer")
        throw std::runtime_error(fmt::format("the player rides as own, throttle, rider or steer, not {}", m_player));
}

void PlayersRider::RunUntilStart() {
    using namespace RaceScript;
    if (m_player != "steer") {
        RaceScript::RunUntilStart();
        TakeOver();
        return;
    }
    // A player who rides holds the throttle while the lights are on, and goes as they go out: his brain decides from
    // the grid on. Taking over at the start, it began from a closed throttle, a quarter of a second behind the field.
    RunUntilState("Semaphore");
    TakeOver();
    if (!RunUntil(
            [&] {
                BeforeFrame();
                return State() && State()->State() == "Race";
            },
            60.0))
        throw std::runtime_error("the race did not reach the state Race");
}

void PlayersRider::TakeOver() {
    using namespace RaceScript;
    if (m_player == "own") {
        Human()->SetAIControlled(true);
    } else if (m_player == "throttle") {
        Input::Script().Press(Key::Up);
    } else if (m_player == "rider") {
        RideAsTheMiddleOfTheField(m_skill);
    } else if (m_player == "steer") {
        // Beside the bike's own brain, which the aids go on asking: they find the first. The graph starts this one
        // running, past the grid where the line is taken up.
        const Ref<VKZBike> bike = HumanBike();
        m_brain = Assets().Load<Template>("ai/rider")->Instantiate(&bike->Owner());
        m_mind = m_brain->GetComponentInChildren<AIMind>();
        m_mind->BindToVehicle(bike);
        m_mind->SetStartType(AIMind::EStartType::eStartRunning);
        m_mind->Init();
        m_mind->SetSpline(TrackManager::Instance()->AISpline());
        m_mind->ConfigurePsyche(Personality(m_skill));
        m_mind->EnableBehaviour(ObjectId("FollowSpline"));
        m_controls = Assets().Load<InputSettings>(Input::SettingsAddress);
        VehicleInput probe{.SteerStrength = 0.5f};
        for (const Ref<SteerSensitivityInputModifier>& scale :
             bike->GetComponentsInChildren<SteerSensitivityInputModifier>())
            scale->ModifyInput(0.0f, probe);
        m_steerGain = probe.SteerStrength / 0.5f;
        Input::Script().PlugPad();
    }
}

PlayersRider::~PlayersRider() {
    if (!m_controls)
        return;
    Input::Script().UnplugPad();
    if (m_brain)
        m_brain->Destroy();
}

void PlayersRider::BeforeFrame() {
    if (!m_mind)
        return;
    // The mind's last decision, as a pad player gives it: the stick and the triggers as far as it takes for the
    // steering, throttle and brake that he wants.
    const StepContribution decision = m_mind->CurrentStepContribution();
    ScriptedInputDevice& pad = Input::Script();
    const float steer = std::clamp(decision.SteerAngle / m_steerGain, -1.0f, 1.0f);
    pad.Set(PadAxis::LeftX, Travel(steer, m_controls->Axes.at("Steer")));
    pad.Set(PadAxis::RightTrigger, Travel(decision.ThrottleValue, m_controls->Axes.at("Throttle")));
    pad.Set(PadAxis::LeftTrigger, Travel(decision.BrakeValue, m_controls->Axes.at("Brake")));
}

} // namespace Orvo::VKZ
