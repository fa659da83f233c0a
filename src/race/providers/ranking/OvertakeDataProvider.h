// Two ways to count overtakes. Neither listens to anything by itself: the scene's data calls them.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::Velmora {

/// One counter for the whole race.
class OvertakeDataProvider final : public BaseRaceDataProvider {
public:
    void Init(RaceGameState&) override { TotalOvertake = 0; }
    void Uninit() override {}

    void AddOvertake() { ++TotalOvertake; }
    int GetOvertake() const { return TotalOvertake; }

    int TotalOvertake = 0;
};

/// The payload holds only during the dispatch.
class OvertakeEvent final : public GameEvent {
public:
    const std::vector<Ref<Velmora::Vehicle>>& OvertakenVehicles() const { return overtakenVehicles; }

    Ref<Velmora::Vehicle> Vehicle; ///< The one that moved up.
    int PreviousRanking = 0;
    int Ranking = 0;
    std::vector<Ref<Velmora::Vehicle>> overtakenVehicles; ///< From the one that is now furthest back.
};

/// Reads overtakes out of changes of ranking. Without its event it counts nothing.
class OldOvertakeDataProvider final : public BaseRaceDataProvider {
public:
    struct Entry {
        Ref<Velmora::Vehicle> Vehicle;
        int NumberOfOvertakes = 0; ///< Places gained.
        int NumberOfTimesOvertaken = 0;
    };

    void Init(RaceGameState&) override {}
    void Uninit() override { ResetEntries(); }

    void RankingChangedEventRaised(GameEvent& gameEvent);
    void RankingChanged(Ref<Vehicle> vehicle, int previousRanking, int ranking);
    void OnVehicleOvertake(Ref<Vehicle> vehicle, int previousRanking, int ranking);

    const OrderedMap<Ref<Vehicle>, Entry>& Entries() const { return entries; }
    /// Made on first use, and valid until another is made. Null for no vehicle.
    Entry* GetEntry(Ref<Vehicle> vehicle);
    void ResetEntries() { entries.clear(); }
    void IncrementNumberOfOvertakes(Ref<Vehicle> vehicle, int delta);
    void IncrementNumberOfTimesOvertaken(Ref<Vehicle> vehicle);

    Asset<OvertakeEvent> overtakeEvent;

private:
    void SetupOvertakenVehicleList(Ref<RaceGameState> gameState);

    OrderedMap<Ref<Vehicle>, Entry> entries;
};

} // namespace Orvo::Velmora
