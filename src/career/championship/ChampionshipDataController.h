// Loads and saves the championships, and works on the selected one. With none selected the getters give null, false or
// -1, and the setters of progress and grids throw.
#pragma once

#include "career/championship/ChampionshipData.h"
#include "core/playerdata/RemoteDataController.h"
#include "db/DriverRecords.h"

#include <span>

namespace Orvo::VKZ {

class VKZDBChampionshipWeekendsTable;

class ChampionshipDataController final : public RemoteDataController<ChampionshipData> {
public:
    /// The player-data system's; none while there is no such system.
    static Ref<ChampionshipDataController> Get();

    int ActiveChampionshipsCount() const { return static_cast<int>(Container()->Active.size()); }
    int CompletedChampionshipsCount() const { return static_cast<int>(Container()->Completed.size()); }
    std::shared_ptr<Championship> GetActiveChampionship(const DBDriverTable& roster,
                                                        const VKZDBChampionshipWeekendsTable& weekends) const;

    /// Does not select it.
    void CreateNewChampionship(const DBDriver& driver, const DBDriverTable& roster,
                               const VKZDBChampionshipWeekendsTable& weekends);
    /// Selects nothing when no such championship is running.
    void SelectActiveChampionship(ObjectId rosterId, ObjectId weekendsId);
    void DeleteSelectedChampionship();

    bool SelectedChampionshipExists() const { return Selected() != nullptr; }
    bool SelectedChampionshipCompleted() const;
    ObjectId SelectedChampionshipDriverId() const;
    ObjectId SelectedChampionshipRosterId() const;
    ObjectId SelectedChampionshipWeekendsTableId() const;
    ObjectId SelectedChampionshipLastWeekendId() const;
    ObjectId SelectedChampionshipLastStepId() const;
    Championship::Grid SelectedChampionshipMainGrid() const;
    Championship::Grid SelectedChampionshipNextStepGrid() const;

    /// There is no way back.
    void SetSelectedChampionshipCompleted() { Container()->SetChampionshipCompleted(Selected()); }
    void SetSelectedChampionshipLastWeekendId(ObjectId id);
    void SetSelectedChampionshipLastStepId(ObjectId id);
    void SetSelectedChampionshipMainGrid(std::vector<ObjectId> driverIds);
    void SetSelectedChampionshipNextStepGrid(std::vector<ObjectId> driverIds);

    // The standings themselves, highest points first.
    Championship::Leaderboard* GetSelectedChampionshipDriversLeaderboard() const;
    Championship::Leaderboard* GetSelectedChampionshipBrandsLeaderboard() const;
    /// From 1; 0 for a driver without an entry.
    int GetSelectedChampionshipDriverRanking(ObjectId driverId) const;

    /// Both lists run from the winner down. A brand scores only for its best-placed rider. Entries level on points
    /// stand in the order of this race, a brand by its best rider.
    void SelectedChampionshipAwardPoints(std::span<const Asset<DBDriver>> rankings, std::span<const int> driverPoints);
    /// Whether `a` stands before `b`.
    static bool SortByPoints(const Championship::LeaderboardEntry& a, const Championship::LeaderboardEntry& b) {
        return a.Points > b.Points;
    }

private:
    bool AutoResolveConflict(const std::shared_ptr<ChampionshipData>& loaded,
                             std::shared_ptr<ChampionshipData>& picked) override;

    std::shared_ptr<Championship> Selected() const { return Container()->Selected(); }
    Championship& RequireSelected() const;
};

} // namespace Orvo::VKZ
