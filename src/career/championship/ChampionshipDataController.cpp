#include "career/championship/ChampionshipDataController.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"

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
    return Selected() ? Selected()->PlayerProgression.LastWeekendId : nullptr;
}

ObjectId ChampionshipDataController::SelectedChampionshipLastStepId() const {
    return Selected() ? Selected()->PlayerProgression.LastStepId : nullptr;
}

Championship::Grid ChampionshipDataController::SelectedChampionshipMainGrid() const {
    return Selected() ? Selected()->MainGrid : std::nullopt;
}

Championship::Grid ChampionshipDataController::SelectedChampionshipNextStepGrid() const {
    return Selected() ? Selected()->NextStepGrid : std::nullopt;
}

void ChampionshipDataController::SetSelectedChampionshipLastWeekendId(ObjectId id) {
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
    return entry == standings->end() ? 0 : static_cast<int>(entry - standings->begin()) + 1;
}

void ChampionshipDataController::SelectedChampionshipAwardPoints(std::span<const Asset<DBDriver>> rankings,
                                                                 std::span<const int> driverPoints) {
    const std::shared_ptr<Championship> championship = Selected();
    if (!championship)
        return;
    std::set<ObjectId> countedBrands;
    for (size_t place = 0; place < std::min(rankings.size(), driverPoints.size()); ++place) {
        const DBDriver& driver = *rankings[place];
        Container()->AddChampionshipDriverPoints(*championship, driver.Id, driverPoints[place]);
        const ObjectId brand = driver.Vehicle.As<VKZDBBike>()->Brand->Id;
        if (countedBrands.insert(brand).second)
            Container()->AddChampionshipBrandPoints(*championship, brand, driverPoints[place]);
    }
    std::ranges::stable_sort(championship->DriversLeaderboard, &SortByPoints);
    std::ranges::stable_sort(championship->BrandsLeaderboard, &SortByPoints);
}

bool ChampionshipDataController::AutoResolveConflict(const std::shared_ptr<ChampionshipData>& loaded,
                                                     std::shared_ptr<ChampionshipData>& picked) {
    picked = NewerOfHeldAnd(loaded);
    return true;
}

Championship& ChampionshipDataController::RequireSelected() const {
    if (!Selected())
        throw MissingReference("No championship is selected");
    return *Selected();
}

} // namespace Orvo::VKZ
