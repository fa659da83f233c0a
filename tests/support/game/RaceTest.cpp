#include "support/game/RaceTest.h"

#include "core/game/cast/VKZMainGameState.h"
#include "core/game/db/GameDBSystem.h"
#include "core/travel/SceneSystem.h"
#include "core/travel/TravelSystem.h"
#include "platform/physics/RigidBody.h"
#include "race/events/RaceGridSystem.h"
#include "race/track/TrackManager.h"
#include "vehicle/bike/BikeController.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

/// Puts its bike in place before each fixed step.
class Carrier final : public Component {
public:
    void OnWake() override {
        m_body = GetComponent<RigidBody>();
        Line().GetClosestPointInterpolated(m_body->Position(), m_point);
    }

    void OnFixedStep() override {
        // Slightly lifted, so that no bump counts as a crash.
        constexpr float Clearance = 0.05f;
        const float lap = Line().Length();
        m_ridden = std::fmod(m_ridden + Speed * Time::Delta() + lap, lap);
        SplinePoint point;
        Line().GetNextPointByDistanceInterpolated(m_point, m_ridden, point);

        const Vec3 tangent = Math::Normalized(point.Tangent());
        const Vec3 heading = tangent * (Speed < 0.0f ? -1.0f : 1.0f);
        const Vec3 left = Math::Normalized(Math::Cross(tangent, Math::Up));
        m_body->Teleport(point.Position() + Side * left + Clearance * Math::Up, Math::LookRotation(heading));
        m_body->SetVelocity(heading * std::abs(Speed));
        m_body->SetAngularVelocity({});
    }

    float Speed = 0.0f;
    float Side = 0.0f;

private:
    static const Spline& Line() { return *TrackManager::Instance()->MedianSpline(); }

    Ref<RigidBody> m_body;
    SplinePoint m_point; ///< Where it was picked up.
    float m_ridden = 0.0f;
};

void SetLaps(const Asset<DBRaceGameModeConf>& mode, int laps) {
    if (const auto single = mode.As<DBLapsRaceGameModeConf>())
        single->NumLaps = laps;
    if (const auto series = mode.As<DBCompositeRaceGameModeConf>())
        for (const Asset<DBRaceGameModeConf>& step : series->Confs)
            SetLaps(step, laps);
}

DriverGrid MakeGrid(const RaceSetup& setup, const GameDBSystem& database) {
    DriverGrid grid;
    for (const Asset<DBDriver>& driver : database.DefaultRoster->Items)
        if (driver.As<VKZDBDriver>() != database.DefaultDriver && std::ssize(grid) < setup.Riders - 1)
            grid.push_back(driver);
    const auto slot = setup.PlayerSlot < 0 ? std::ssize(grid) : std::min<ptrdiff_t>(setup.PlayerSlot, std::ssize(grid));
    grid.insert(grid.begin() + slot, database.DefaultDriver);
    return grid;
}

} // namespace

EventCounter::EventCounter(std::string_view address) {
    Assets().Load<GameEvent>(address)->Register(this, [this] { ++Count; });
}

void RaceTest::GoToRace(const RaceSetup& setup) {
    ConfigureRace(setup);
    LeaveMenu();
    SkipIntro();
}

// As the player does: the grid has been seen, and the flight over it is cut short.
void RaceTest::SkipIntro() {
    RunUntilState("PreRace");
    Assets().Load<GameEvent>("events/commands#IntroFinished")->Raise();
    RunFrames();
    Assets().Load<GameEvent>("events/camera#CutSceneCompleted")->Raise();
    RunUntilState("Semaphore");
}

void RaceTest::ConfigureRace(const RaceSetup& setup) {
    if (!SceneSystem::Instance() || !VKZMainGameState::Current())
        BootToMenu();
    const GameDBSystem& database = *GameDBSystem::Instance();
    const auto configuration =
        Clone(Assets().Load<VKZDynamicRaceConfiguration>("database/race_configurations#" + setup.Mode));
    configuration->TrackConf = database.GetTrack(ObjectId(setup.Track));
    if (!setup.Difficulty.empty())
        configuration->AIConstraints = database.GetAISkillConstraintsForDifficulty(ObjectId(setup.Difficulty));
    SetLaps(configuration->GameModeConf, setup.Laps);

    VKZMainGameState& menu = *VKZMainGameState::Current();
    menu.RaceConfParameters = configuration;
    menu.CurrentDriver = database.DefaultDriver;
    RaceGridSystem& grids = *RaceGridSystem::Instance();
    grids.PlayerDriver = database.DefaultDriver;
    grids.MainGrid = grids.NextStepGrid = MakeGrid(setup, database);
    RunActions("[VKZConfigureRaceDynamicFSMAction: {}]");
}

void RaceTest::LeaveMenu() {
    RunActions("[VKZGoToRaceFSMAction: {}]");
}

void RaceTest::RunActions(std::string_view actions) {
    const Ref<SceneObject> machine =
        Spawn(fmt::format("StateMachine: {{Graph: {{start: Only, states: {{Only: {{actions: {}}}}}}}}}", actions));
    RunFrames();
    Destroy(machine);
}

void RaceTest::RunUntilState(std::string_view state, double maxSeconds) {
    if (!RunUntil([&] { return State() && State()->State() == state; }, maxSeconds))
        throw std::runtime_error(fmt::format("the race did not reach the state {}", state));
}

void RaceTest::RunUntilMenu() {
    if (!RunUntil([] { return VKZMainGameState::Current() && TravelSystem::Instance()->IsTravelComplete(); }, 60.0))
        throw std::runtime_error("the game did not return to the menu");
}

void RaceTest::RunUntilNextRace() {
    const Ref<RaceGameState> previous = State();
    if (!RunUntil([&] { return !previous; }, 60.0))
        throw std::runtime_error("the race was not left");
    SkipIntro();
}

void RaceTest::Carry(Ref<VKZBike> bike, float speed, float side) {
    Ref<Carrier> carrier = bike->GetComponent<Carrier>();
    if (!carrier)
        carrier = bike->Owner().AddComponent<Carrier>();
    carrier->Speed = speed;
    carrier->Side = side;
}

void RaceTest::Release(Ref<VKZBike> bike) {
    bike->GetComponent<Carrier>()->DestroyComponent();
}

Ref<RaceGameMode> RaceTest::Mode() {
    return SceneSystem::Instance()->CurrentGameMode.As<RaceGameMode>();
}

std::shared_ptr<RaceEvent> RaceTest::Race() {
    return RaceEventUtils::GetSingleRaceEvent(RaceGridSystem::GetCurrentIRaceEvent());
}

std::vector<Ref<VKZBike>> RaceTest::Bikes() {
    std::vector<Ref<VKZBike>> bikes;
    for (const auto& competitor : Race()->GetCompetitors())
        bikes.push_back(Mode()->GetPlayerController(competitor->Id).As<RacePlayerController>()->Vehicle.As<VKZBike>());
    return bikes;
}

} // namespace Orvo::VKZ
