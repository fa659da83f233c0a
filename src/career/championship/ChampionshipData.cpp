/*
 * Keeps the player's championships as saved data: the running ones in Active, the finished ones in
 * Completed, and which one is selected. A championship enters through AddChampionship and leaves
 * Active either by removal or by being completed, which moves it to the other list. Progress,
 * grids and points are changed through the methods here and not on the championship itself,
 * because they also call OnChanged when something was altered. Championships are shared pointers,
 * so the lists and the selection refer to the same objects.
 */
#include "career/championship/ChampionshipData.h"

#include "core/serialization/SavedClass.h"
#include "platform/device/Log.h"

#include <algorithm>

namespace Orvo::VKZ {
namespace {

// Passes over null entries, so the tests can take a reference. Gives null when nothing matches.
template<class Test>
std::shared_ptr<Championship> FirstWhere(const std::vector<std::shared_ptr<Championship>>& list, Test test) {
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry && test(*entry); });
    return found == list.end() ? nullptr : *found;
}

} // namespace

SAVED_CLASS(ChampionshipData, "Orvo.VKZ.ChampionshipData", DataContainer) {
    SAVED(Active);
    SAVED(Completed);
    SAVED(SelectedId);
    SAVED(selected);
}

SAVED_CLASS(Championship, "Orvo.VKZ.Championship") {
    SAVED(Id);
    SAVED(DriverId);
    SAVED(RosterId);
    SAVED(WeekendsId);
    SAVED(DriversLeaderboard);
    SAVED(BrandsLeaderboard);
    SAVED(MainGrid);
    SAVED(NextStepGrid);
    SAVED(PlayerProgression);
}

SAVED_CLASS(Championship::LeaderboardEntry, "Orvo.VKZ.Championship+LeaderboardEntry") {
    SAVED(Id);
    SAVED(Points);
}

SAVED_CLASS(Championship::Progression, "Orvo.VKZ.Championship+Progression") {
    SAVED(IsCompleted);
    SAVED(LastWeekendId);
    SAVED(LastStepId);
}

// Looks the championship up by SelectedId on the first call and keeps the pointer. A lookup that
// finds nothing is repeated on the next call.
std::shared_ptr<Championship> ChampionshipData::Selected() {
    if (!selected)
        selected = GetById(SelectedId);
    return selected;
}

void ChampionshipData::SetSelected(std::shared_ptr<Championship> championship) {
    // The id must be read before the move on the next line empties the pointer. Passing null
    // clears the selection.
    SelectedId = championship ? championship->Id : nullptr;
    selected = std::move(championship);
    OnChanged();
}

std::shared_ptr<Championship> ChampionshipData::GetById(ObjectId id) const {
    if (std::shared_ptr<Championship> active = GetActive(id))
        return active;
    return FirstWhere(Completed, [id](const Championship& entry) { return entry.Id == id; });
}

std::shared_ptr<Championship> ChampionshipData::GetActive(ObjectId id) const {
    return FirstWhere(Active, [id](const Championship& entry) { return entry.Id == id; });
}

// Searches the running championships only, so a finished one with the same roster and weekends
// does not count.
std::shared_ptr<Championship> ChampionshipData::GetActive(ObjectId rosterId, ObjectId weekendsId) const {
    return FirstWhere(Active, [=](const Championship& entry) {
        return entry.RosterId == rosterId && entry.WeekendsId == weekendsId;
    });
}

void ChampionshipData::AddChampionship(std::shared_ptr<Championship> championship) {
    // Compares pointers and not ids: only the very same object is turned away.
    if (std::ranges::find(Active, championship) != Active.end()) {
        Log::Error("Championship already added!");
        return;
    }
    Active.push_back(std::move(championship));
    OnChanged();
}

// Leaves the selection as it is, so a caller that removes the selected championship has to change
// the selection too.
void ChampionshipData::RemoveChampionship(std::shared_ptr<Championship> championship) {
    if (TakeFromActive(championship))
        OnChanged();
}

void ChampionshipData::SetChampionshipCompleted(std::shared_ptr<Championship> championship) {
    // The last test also takes the championship out of Active, so it must stay last: null or an
    // already completed championship ends here with the lists untouched.
    if (!championship || championship->PlayerProgression.IsCompleted || !TakeFromActive(championship))
        return;
    championship->PlayerProgression.IsCompleted = true;
    Completed.push_back(std::move(championship));
    OnChanged();
}

// Does not call OnChanged; the callers do so once their whole change is made.
bool ChampionshipData::TakeFromActive(const std::shared_ptr<Championship>& championship) {
    if (std::erase(Active, championship) > 0)
        return true;
    Log::Error("Trying to remove an inactive Championship!");
    return false;
}

void ChampionshipData::SetChampionshipLastWeekend(Championship& championship, ObjectId id) {
    UpdateId(championship.PlayerProgression.LastWeekendId, id);
}

void ChampionshipData::SetChampionshipLastStep(Championship& championship, ObjectId id) {
    UpdateId(championship.PlayerProgression.LastStepId, id);
}

void ChampionshipData::UpdateId(ObjectId& member, ObjectId id) {
    // Setting the same id again is not reported as a change.
    if (member == id)
        return;
    member = id;
    OnChanged();
}

void ChampionshipData::SetChampionshipMainGrid(Championship& championship, std::vector<ObjectId> driverIds) {
    championship.MainGrid = std::move(driverIds);
    OnChanged();
}

void ChampionshipData::SetChampionshipNextStepGrid(Championship& championship, std::vector<ObjectId> driverIds) {
    championship.NextStepGrid = std::move(driverIds);
    OnChanged();
}

void ChampionshipData::AddChampionshipDriverPoints(Championship& championship, ObjectId driverId, int points) {
    AddLeaderboardPoints(driverId, championship.DriversLeaderboard, points);
}

void ChampionshipData::AddChampionshipBrandPoints(Championship& championship, ObjectId brandId, int points) {
    AddLeaderboardPoints(brandId, championship.BrandsLeaderboard, points);
}

// Adds to an entry that is already there, so 25 and 18 more make 43. An id without an entry is
// passed over, and the order of the entries stays the same.
void ChampionshipData::AddLeaderboardPoints(ObjectId entryId, Championship::Leaderboard& entries, int points) {
    const auto entry = std::ranges::find(entries, entryId, &Championship::LeaderboardEntry::Id);
    if (entry == entries.end())
        return;
    entry->Points += points;
    OnChanged();
}

} // namespace Orvo::VKZ
