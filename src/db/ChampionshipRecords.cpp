/*
 * Registers the championship's weekends and steps with the reflection, and finds a step by its id
 * or by what precedes it. GetStepById and GetStepAfter both build on GetStepIndexById and its -1
 * for an unknown id.
 */
#include "db/ChampionshipRecords.h"

namespace Orvo::VKZ {

REFLECT(VKZDBChampionshipWeekendStep, DBItem) {
    FIELD(IsSkippable);
    FIELD(GameModeConf);
    FIELD(RaceGridOperations);
    FIELD(LongNameId);
    FIELD(Weather);
    FIELD(TimeOfDay);
    FIELD(DriverPoints);
}

REFLECT(VKZDBChampionshipWeekend, DBItem) {
    FIELD(Track);
    FIELD(SponsorObjectName);
    FIELD(QualificationStagesQuantity);
    FIELD(StepsList);
    FIELD(LongNameId);
    FIELD(Locked);
}

REFLECT(VKZDBChampionshipWeekendStepsTable, DBTable<VKZDBChampionshipWeekendStep>) {}
REFLECT(VKZDBChampionshipWeekendsTable, DBTable<VKZDBChampionshipWeekend>) {}

Asset<VKZDBChampionshipWeekendStep> VKZDBChampionshipWeekend::GetStepById(ObjectId id) const {
    const int index = GetStepIndexById(id);
    return index < 0 ? nullptr : StepsList[static_cast<size_t>(index)];
}

int VKZDBChampionshipWeekend::GetStepIndexById(ObjectId id) const {
    // The first match wins. Each step is dereferenced on the way, so the list must hold no empty
    // assets.
    const auto found = std::ranges::find(StepsList, id, [](const auto& step) { return step->Id; });
    return found == StepsList.end() ? -1 : static_cast<int>(found - StepsList.begin());
}

VKZDBChampionshipWeekendsTable::WeekendStep VKZDBChampionshipWeekendsTable::GetStepAfter(ObjectId weekendId,
                                                                                         ObjectId stepId) const {
    const int weekendIndex = GetIndex(weekendId);
    const auto& weekend = GetItemAt(std::max(weekendIndex, 0));
    // An unknown step's -1 becomes 0, the weekend's first. Of three steps, index 1 leads to 2,
    // while index 2 leads to 3 and so on to the next weekend. Locked and IsSkippable play no part.
    const auto nextStep = static_cast<size_t>(weekend->GetStepIndexById(stepId) + 1);
    if (nextStep < weekend->StepsList.size())
        return {weekend, weekend->StepsList[nextStep]};
    if (weekendIndex + 1 >= GetCount())
        return {};
    const auto& nextWeekend = GetItemAt(weekendIndex + 1);
    // Throws std::out_of_range if that weekend has no steps.
    return {nextWeekend, nextWeekend->StepsList.at(0)};
}

} // namespace Orvo::VKZ
