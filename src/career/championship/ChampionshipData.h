// The player's championships, running and finished, and which of them is selected. Change one through the container,
// so that it is saved.
#pragma once

#include "core/playerdata/DataContainer.h"
#include "db/DBItem.h"

namespace Orvo::VKZ {

/// A run of race weekends with one rider against one roster.
struct Championship {
    struct LeaderboardEntry : IModel {
        LeaderboardEntry() = default;
        explicit LeaderboardEntry(ObjectId id) : Id(id) {}

        ObjectId GetId() const override { return Id; }

        ObjectId Id; ///< A driver's or a brand's.
        int Points = 0;
    };
    using Leaderboard = std::vector<LeaderboardEntry>;
    /// Driver ids in starting order; absent until it is first set.
    using Grid = std::optional<std::vector<ObjectId>>;

    /// What was played last. The weekends table knows the step after it.
    struct Progression {
        bool IsCompleted = false;
        ObjectId LastWeekendId = ObjectId::Invalid;
        ObjectId LastStepId = ObjectId::Invalid;
    };

    ObjectId Id;
    ObjectId DriverId;
    ObjectId RosterId;
    ObjectId WeekendsId;
    Leaderboard DriversLeaderboard;
    Leaderboard BrandsLeaderboard;
    Grid MainGrid;
    Grid NextStepGrid;
    Progression PlayerProgression;
};

class ChampionshipData final : public DataContainer {
public:
    /// None when nothing is selected. A championship stays selected after its removal.
    std::shared_ptr<Championship> Selected();
    void SetSelected(std::shared_ptr<Championship> championship);

    // Each gives the first that matches, or none.
    std::shared_ptr<Championship> GetById(ObjectId id) const;
    std::shared_ptr<Championship> GetActive(ObjectId id) const;
    std::shared_ptr<Championship> GetActive(ObjectId rosterId, ObjectId weekendsId) const;

    void AddChampionship(std::shared_ptr<Championship> championship);
    void RemoveChampionship(std::shared_ptr<Championship> championship);
    void SetChampionshipCompleted(std::shared_ptr<Championship> championship);

    void SetChampionshipLastWeekend(Championship& championship, ObjectId id);
    void SetChampionshipLastStep(Championship& championship, ObjectId id);
    void SetChampionshipMainGrid(Championship& championship, std::vector<ObjectId> driverIds);
    void SetChampionshipNextStepGrid(Championship& championship, std::vector<ObjectId> driverIds);

    // An id without an entry gets nothing.
    void AddChampionshipDriverPoints(Championship& championship, ObjectId driverId, int points);
    void AddChampionshipBrandPoints(Championship& championship, ObjectId brandId, int points);
    void AddLeaderboardPoints(ObjectId entryId, Championship::Leaderboard& entries, int points);

    std::vector<std::shared_ptr<Championship>> Active;
    std::vector<std::shared_ptr<Championship>> Completed;
    ObjectId SelectedId = ObjectId::Invalid;
    std::shared_ptr<Championship> selected; ///< The very entry of its list, also after a load.

private:
    bool TakeFromActive(const std::shared_ptr<Championship>& championship);
    void UpdateId(ObjectId& member, ObjectId id);
};

} // namespace Orvo::VKZ
