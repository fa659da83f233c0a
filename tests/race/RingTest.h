// A race without a game mode: a level, circular track, the shipped providers, and bikes that the test moves by hand.
#pragma once

#include "core/travel/SceneSystem.h"
#include "platform/physics/RigidBody.h"
#include "race/providers/checkpoints/Checkpoint.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/SplineFollower.h"
#include "race/track/TrackManager.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

// The constructor lays the track and spawns the systems, but the race exists only after Start:
// State is empty until then, and so are Bikes. A test then moves bikes with Ride or Place and
// reads what the providers made of it. A rider's number is its index in Bikes and in m_places, and
// 0 is the human.
class RingTest : public RuntimeTest {
public:
    static constexpr float Lap = 600.0f; ///< Metres, turning right.
    static constexpr float HalfWidth = 5.0f;
    static constexpr float MaxSpeed = 40.0f;
    static constexpr int Gates = 3;

    RingTest() {
        LayTrack();
        Spawn("TravelSystem: {}");
        Spawn("SceneSystem: {}");
    }

    /// So many metres from the line, and to the right of the middle.
    static Vec3 At(float metres, float side = 0.0f) {
        // The circle's centre is the world's origin and its radius about 95.5 m, so metre 0 lies
        // at x = -95.5 facing +z. A positive side shortens the radius, as the inside of a right
        // turn is to the right. Metre 150 is a quarter turn on, at z = +95.5. Metres below zero or
        // beyond Lap simply wrap round.
        return Heading(metres) * Vec3(side - Lap / (2.0f * Math::Pi), 0.0f, 0.0f);
    }
    static Quat Heading(float metres) { return Math::Euler(0.0f, 360.0f * metres / Lap, 0.0f); }

    /// Puts a bike at each of those places, the human's first, and starts. `more` adds to the providers' object.
    void Start(std::initializer_list<float> places, const std::string& more = "") {
        // The state has to stand before the riders, since AddRider enters each one in its
        // PlayerStates.
        State = Spawn<RaceGameState>("RaceGameState: {DataProvidersRoot: ./Providers}\n"
                                     "children: {Providers: {base: casts/race/providers, " +
                                     more + "}}");
        SceneSystem::Instance()->CurrentGameState = State;
        for (const float metres : places)
            AddRider(metres);
        // The whole field has been spawned and has run for half a second before Init sees it.
        RunSeconds(0.5);
        State->Init();
        Raise("Start");
    }

    /// Carries the bike along its own lane, a metre a frame, forwards or back.
    void Ride(int rider, float metres) {
        // A fraction counts as a whole step: 2.5 takes three frames and three metres. Single
        // metres carry the bike through the gates and over the line in small moves, where one
        // Place would jump across them.
        for (int i = 0; i < std::abs(metres); ++i) {
            Place(rider, m_places.at(rider) + Math::Sign(metres), LaneOf(rider));
            RunFrames();
        }
    }
    // Runs no frame itself, so several bikes can be placed before the race sees any of them. The
    // speed is cleared so that the bike does not drift off its place. Ride goes on from the metres
    // given here, but back in the rider's own lane.
    void Place(int rider, float metres, float side) {
        m_places.at(rider) = metres;
        Body(rider).Teleport(At(metres, side), Heading(metres));
        Body(rider).SetVelocity({});
    }

    static void Raise(const std::string& raceEvent) { Assets().Load<GameEvent>("events/race#" + raceEvent)->Raise(); }
    RigidBody& Body(int rider) { return *Bikes.at(rider)->BikeController->RigidBody; }
    template<class T>
    T& Provider() {
        // Valid only after Start, as it goes through State.
        return *State->GetRaceDataProvider<T>();
    }

    Ref<RaceGameState> State;
    Ref<CheckpointCoordinator> Ring;
    std::vector<Ref<VKZBike>> Bikes;

private:
    // Keeps bikes with the same metres apart: rider 0 rides in the middle, rider 3 is 4.5 m to the
    // right and the last one within HalfWidth.
    static float LaneOf(int rider) { return 1.5f * static_cast<float>(rider); }

    void LayTrack() {
        const Asset<Spline> line = MakeAsset<Spline>();
        // Stops short of Lap, whose point would fall on the first one again: 300 points, from 0 to
        // 598 m.
        for (float metres = 0.0f; metres < Lap; metres += 2.0f) {
            SplinePoint& point = line->AddPoint(At(metres));
            point.mLeftBorderDistance = point.mRightBorderDistance = HalfWidth;
            point.Info().maxSpeed = MaxSpeed;
        }
        line->BuildInfos();
        const Ref<TrackManager> track = Spawn<TrackManager>("TrackManager: {}");
        track->spline = track->medianSpline = track->aiSpline = line;

        // The half with negative z, which is the second half of the lap, is grass.
        Spawn(R"(
            layer: TrackRaycast
            BoxCollider: {Center: [0, -1, 100], Size: [400, 2, 200], Material: physics/materials#Road}
            BoxCollider#2: {Center: [0, -1, -100], Size: [400, 2, 200], Material: physics/materials#Grass})");

        Ring = Spawn<CheckpointCoordinator>(R"(
            CheckpointCoordinator: {touchedEvent: events/checkpoints#LapTouched, checkpoints: [A, B, C]}
            children:
              A: {base: circuit/checkpoint, scale: [14, 6, 0.2]}
              B: {base: circuit/checkpoint, scale: [14, 6, 0.2]}
              C: {base: circuit/checkpoint, scale: [14, 6, 0.2]})");
        // The gates stand at 0, 200 and 400 m, each turned to the track's heading there, so the
        // first is on the start line.
        for (int gate = 0; gate < Gates; ++gate)
            Ring->Checkpoints()[gate]->GetTransform().SetPose(At(Lap * gate / Gates), Heading(Lap * gate / Gates));
    }

    void AddRider(float metres) {
        // Taken before the bike is added, so the number is the index that the bike is about to
        // get.
        const int rider = static_cast<int>(Bikes.size());
        const Ref<VKZBike> bike = Assets()
                                      .Load<Template>("bikes/racer")
                                      ->Instantiate(At(metres, LaneOf(rider)), Heading(metres))
                                      ->GetComponent<VKZBike>();
        bike->SplineFollower->SetMySpline(TrackManager::Instance()->MedianSpline());
        Bikes.push_back(bike);
        m_places.push_back(metres);

        const Ref<SceneObject> player = Spawn("RacePlayerState: {}\nRacePlayerController: {}");
        const Ref<RacePlayerState> state = player->GetComponent<RacePlayerState>();
        state->IsHuman = state->IsLocal = rider == 0;
        state->Vehicle = bike;
        State->PlayerStates.push_back(state);
        const Ref<RacePlayerController> controller = player->GetComponent<RacePlayerController>();
        controller->PlayerState = state;
        controller->Vehicle = bike;
        SceneSystem::Instance()->PlayerControllers.push_back(controller);
    }

    std::vector<float> m_places;
};

} // namespace Orvo::VKZ
