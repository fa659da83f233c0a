/*
 * Reads and changes the selected championship, asking the container for the selection on each call
 * instead of keeping a pointer of its own. Values are read straight from the championship, while
 * progress, grids and points are written through the container's setters. A new championship has
 * to be selected in a separate step before these methods work on it. Awarding points adds them
 * through the container and then reorders both standings in place, and the ranking getter relies
 * on that order.
 */
#include "career/championship/ChampionshipDataController.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"

#include <map>
#include <set>

namespace Orvo::VKZ {

REFLECT(ChampionshipDataController, RemoteDataController<ChampionshipData>) {}

Ref<ChampionshipDataController> ChampionshipDataController::Get() {
    const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance();
    return system ? system->GetController<ChampionshipData>().As<ChampionshipDataController>() : nullptr;
}

std::shared_ptr<Championship>
ChampionshipDataController::GetActiveChampionship(const DBDriverTable& roster,
                                                  const VKZDBChampionshipWeekendsTable& weekends) const {
    return Container()->GetActive(roster.Id, weekends.Id);
}

void ChampionshipDataController::CreateNewChampionship(const DBDriver& driver, const DBDriverTable& roster,
                                                       const VKZDBChampionshipWeekendsTable& weekends) {
    // With 2 running and 3 finished the id starts with "Championship-5-". The count can repeat
    // once a list has shrunk, and then only the time part tells the ids apart.
    const int earlier = ActiveChampionshipsCount() + CompletedChampionshipsCount();
    auto championship = std::make_shared<Championship>();
    championship->Id = ObjectId(fmt::format("Championship-{}-{}", earlier, Clock::LocalNow().ToString()));
    championship->DriverId = driver.Id;
    championship->RosterId = roster.Id;
    championship->WeekendsId = weekends.Id;
    Container()->AddChampionship(std::move(championship));
}

void ChampionshipDataController::SelectActiveChampionship(ObjectId rosterId, ObjectId weekendsId) {
    Container()->SetSelected(Container()->GetActive(rosterId, weekendsId));
}

void ChampionshipDataController::DeleteSelectedChampionship() {
    if (Selected())
        Container()->RemoveChampionship(Selected());
}

bool ChampionshipDataController::SelectedChampionshipCompleted() const {
    return Selected() && Selected()->PlayerProgression.IsCompleted;
}

ObjectId ChampionshipDataController::SelectedChampionshipDriverId() const {
    return Selected() ? Selected()->DriverId : nullptr;
}

ObjectId ChampionshipDataController::SelectedChampionshipRosterId() const {
    return Selected() ? Selected()->RosterId : nullptr;
}

ObjectId ChampionshipDataController::SelectedChampionshipWeekendsTableId() const {
    return Selected() ? Selected()->WeekendsId : nullptr;
}

ObjectId ChampionshipDataController::SelectedChampionshipLastWeekendId() const {
    // Before a first weekend is recorded this gives the progression's default, ObjectId::Invalid;
    // the null id stands for no selection.
    return Selected() ? Selected()->PlayerProgression.LastWeekendId : nullptr;
}

ObjectId ChampionshipDataController::SelectedChampionshipLastStepId() const {
    return Selected() ? Selected()->PlayerProgression.LastStepId : nullptr;
}

Championship::Grid ChampionshipDataController::SelectedChampionshipMainGrid() const {
    // An absent grid can mean that nothing is selected or that the grid was never set. The caller
    // gets a copy, so changing it does not touch the championship.
    return Selected() ? Selected()->MainGrid : std::nullopt;
}

Championship::Grid ChampionshipDataController::SelectedChampionshipNextStepGrid() const {
    return Selected() ? Selected()->NextStepGrid : std::nullopt;
}

void ChampionshipDataController::SetSelectedChampionshipLastWeekendId(ObjectId id) {
    // RequireSelected throws while the arguments are evaluated, so without a selection the
    // container's setter is not even entered.
    Container()->SetChampionshipLastWeekend(RequireSelected(), id);
}

void ChampionshipDataController::SetSelectedChampionshipLastStepId(ObjectId id) {
    Container()->SetChampionshipLastStep(RequireSelected(), id);
}

void ChampionshipDataController::SetSelectedChampionshipMainGrid(std::vector<ObjectId> driverIds) {
    Container()->SetChampionshipMainGrid(RequireSelected(), std::move(driverIds));
}

void ChampionshipDataController::SetSelectedChampionshipNextStepGrid(std::vector<ObjectId> driverIds) {
    Container()->SetChampionshipNextStepGrid(RequireSelected(), std::move(driverIds));
}

Championship::Leaderboard* ChampionshipDataController::GetSelectedChampionshipDriversLeaderboard() const {
    // The pointer leads into the championship without keeping it alive, so it is good only while
    // something else holds that championship.
    return Selected() ? &Selected()->DriversLeaderboard : nullptr;
}

Championship::Leaderboard* ChampionshipDataController::GetSelectedChampionshipBrandsLeaderboard() const {
    return Selected() ? &Selected()->BrandsLeaderboard : nullptr;
}

int ChampionshipDataController::GetSelectedChampionshipDriverRanking(ObjectId driverId) const {
    const Championship::Leaderboard* standings = GetSelectedChampionshipDriversLeaderboard();
    if (!standings)
        return -1;
    const auto entry = std::ranges::find(*standings, driverId, &Championship::LeaderboardEntry::Id);
    // The rank is the position in the stored order, not a comparison of points: the entry at index
    // 2 is ranked 3, and two entries level on points get different ranks.
    return entry == standings->end() ? 0 : static_cast<int>(entry - standings->begin()) + 1;
}

void ChampionshipDataController::SelectedChampionshipAwardPoints(std::span<const Asset<DBDriver>> rankings,
                                                                 std::span<const int> driverPoints) {
    // Holding the pointer here keeps one and the same championship alive and in use through all
    // the container calls and both sorts.
    const std::shared_ptr<Championship> championship = Selected();
    if (!championship)
        return;
    std::set<ObjectId> countedBrands;
    // The shorter list sets the limit: with 20 riders and 15 point values, the riders from 16th
    // down add nothing.
    for (size_t place = 0; place < std::min(rankings.size(), driverPoints.size()); ++place) {
        const DBDriver& driver = *rankings[place];
        Container()->AddChampionshipDriverPoints(*championship, driver.Id, driverPoints[place]);
        const ObjectId brand = driver.Vehicle.As<VKZDBBike>()->Brand->Id;
        // The insertion succeeds only at a brand's first, and so best, place. With points 25, 20,
        // 16 and brands A, A, B, A gets 25 and B gets 16: the 20 is not passed down to B.
        if (countedBrands.insert(brand).second)
            Container()->AddChampionshipBrandPoints(*championship, brand, driverPoints[place]);
    }
    // Of the entries level on points, the one placed better in this race goes first, a brand by its best rider:
    // otherwise those beyond the points kept the order in which the standings were made, which put the player, who
    // finished 19th, 16th among the five who scored nothing.
    std::map<ObjectId, size_t> riderPlace, brandPlace;
    // This loop runs over the whole ranking, not just the places with points, because ties are
    // most common among those who scored nothing. try_emplace keeps the first place met, which for
    // a brand is its best rider's.
    for (size_t place = 0; place < rankings.size(); ++place) {
        riderPlace.try_emplace(rankings[place]->Id, place);
        brandPlace.try_emplace(rankings[place]->Vehicle.As<VKZDBBike>()->Brand->Id, place);
    }
    // Sorts by the lesser key first and by points last. The second sort must be stable, or the
    // race order among equals would be lost: 10 points in 2nd, 10 in 1st and 12 in 3rd become 12,
    // then the 10 from 1st, then the 10 from 2nd.
    const auto sort = [&](Championship::Leaderboard& board, const std::map<ObjectId, size_t>& placeOf) {
        std::ranges::stable_sort(board, {}, [&](const Championship::LeaderboardEntry& entry) {
            const auto found = placeOf.find(entry.Id);
            // An entry that did not take part counts as one past the last place, 20 in a field of
            // 20 counted from 0. It falls behind the participants level with it, and several such
            // entries keep their former order.
            return found == placeOf.end() ? rankings.size() : found->second;
        });
        std::ranges::stable_sort(board, &SortByPoints);
    };
    sort(championship->DriversLeaderboard, riderPlace);
    sort(championship->BrandsLeaderboard, brandPlace);
}

bool ChampionshipDataController::AutoResolveConflict(const std::shared_ptr<ChampionshipData>& loaded,
                                                     std::shared_ptr<ChampionshipData>& picked) {
    // The choice goes out through `picked`, and the answer is true on every call.
    picked = NewerOfHeldAnd(loaded);
    return true;
}

Championship& ChampionshipDataController::RequireSelected() const {
    if (!Selected())
        throw MissingReference("No championship is selected");
    return *Selected();
}

} // namespace Orvo::VKZ
