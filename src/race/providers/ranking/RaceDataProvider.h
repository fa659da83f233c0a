// The central provider: a record for each competitor, and who is ahead of whom.
// Each frame it ranks the vehicles by their followers' laps plus the fraction of the present lap, and by nothing else:
// neither checkpoints nor the order of finishing count. All of it freezes in the post-race state.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/BaseRaceDataProvider.h"

#include <optional>

namespace Orvo::Velmora {

class PlayerState;
class SplineFollower;

/// One asset serves every vehicle, so the payload holds only during the dispatch.
class RankingChangedEvent final : public GameEvent {
public:
    Ref<Velmora::Vehicle> Vehicle;
    int PreviousRanking = 0;
    int Ranking = 0;
};

class RaceDataProvider final : public BaseRaceDataProvider {
public:
    enum class RaceState { None, PreRace, Semaphore, Race, PostRace };
    using RaceUpdateDelegate = Handler<void()>;

    class VehicleData final : public Object {
    public:
        VehicleData(Ref<Velmora::Vehicle> vehicle, Ref<SplineFollower> splineFollower, Ref<PlayerState> playerState);

        Ref<Velmora::Vehicle> Vehicle() const { return mVehicle; }
        Ref<SplineFollower> Follower() const { return mFollower; }
        ObjectId CompetitorId() const { return mCompetitorId; }
        /// Crossings of the spline's start, the one that follows the grid included.
        int Laps() const { return mLaps; }

        /// Metres into the lap. These three have no value until the follower has found its place on a spline.
        std::optional<float> SplineDistance() const;
        std::optional<float> NormalizedSplineDistance() const;
        std::optional<float> UnwrappedNormalizedSplineDistance() const;

        bool IsHuman() const;
        bool IsAIControlled() const;
        bool IsInitialized() const;

        void SetNegativeLapValue() { mLaps = -1; }
        void IncreaseLap() { ++mLaps; }
        void DecreaseLap() { --mLaps; }

        int Ranking = 0; ///< 1 is the leader.

    private:
        Ref<Velmora::Vehicle> mVehicle;
        Ref<SplineFollower> mFollower;
        ObjectId mCompetitorId;
        Ref<PlayerState> mPlayerState;
        int mLaps = 0;
    };

    void OnWake() override;
    void OnFrame() override;
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    bool SortVehiclesBySplineDistance() const { return _SortVehiclesBySplineDistance; }
    void SetSortVehiclesBySplineDistance(bool sort);
    /// Adds to, or takes from, what runs each frame between Init and Uninit.
    void SetRaceUpdateDelegate(RaceUpdateDelegate operation, bool enabled);
    void SortVehiclesBySplineDistanceRaisingEvents() { SortVehiclesBySplineDistanceUpdate(false); }
    void SortVehiclesBySplineDistanceUpdate(bool skipRaisingEvents);

    /// In the order of the player states.
    const std::vector<std::shared_ptr<VehicleData>>& GetVehicles() const { return Vehicles; }
    int GetNumVehicles() const { return static_cast<int>(Vehicles.size()); }
    /// A vehicle that is not in the race gets a warning, and null, ranking 0 or position -1.
    VehicleData* GetVehicleData(Ref<Vehicle> vehicle) const;
    bool IsHuman(Ref<Vehicle> vehicle) const {
        const VehicleData* record = GetVehicleData(vehicle);
        return record && record->IsHuman();
    }
    int GetVehicleRanking(Ref<Vehicle> vehicle) const;
    /// Positions count from 0: within the lap, and in the ranking.
    int GetVehiclePositionOnSpline(Ref<Vehicle> vehicle) const;
    int GetVehicleUnwrappedPositionOnSpline(Ref<Vehicle> vehicle) const;
    Ref<Vehicle> GetVehicleByUnwrappedSplineDistance(int vehicleIndex) const;
    void GetVehiclesSortedBySplineDistance(std::vector<Ref<Vehicle>>& outVehicles) const;
    void GetVehiclesSortedByUnwrappedSplineDistance(std::vector<Ref<Vehicle>>& outVehicles) const;

    /// The game state's text, read as a phase.
    RaceState GetRaceState() const;

    bool _SortVehiclesBySplineDistance = false;
    Asset<RankingChangedEvent> rankingChangedEvent; ///< May be unset.

private:
    void OnPostRace() { Uninit(); }
    void FetchVehicles(const RaceGameState& gameState);
    void SetupVehicleRankings(bool skipRaisingEvents);

    Signal<> UpdateDelegates;
    std::vector<std::shared_ptr<VehicleData>> Vehicles;
    std::vector<VehicleData*> VehiclesOrderedBySplineDistance;
    std::vector<VehicleData*> VehiclesOrderedByUnwrappedSplineDistance;
    OrderedMap<Ref<Vehicle>, std::shared_ptr<VehicleData>> VehiclesDictionary;
    bool m_Updates = false;
};

} // namespace Orvo::Velmora
