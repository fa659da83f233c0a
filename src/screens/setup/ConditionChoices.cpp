/*
 * Replaces the choices of a chooser with the records of one database table, picked by Source, and
 * refuses to go on without a database or with an empty table.
 */
#include "screens/setup/ConditionChoices.h"

#include "db/GameDBSystem.h"

namespace Orvo::VKZ {

REFLECT_ENUM(ConditionChoices::Table, Weathers, TimesOfDay);

REFLECT(ConditionChoices, Component) {
    FIELD(Source);
    FIELD(Chooser);
}

namespace {

template<class Record>
void Offer(ObjectIdChooserHandler& chooser, const DBTable<Record>& table) {
    for (const Asset<Record>& item : table.Items)
        chooser.AddChoice(item->GetId(), item->TitleTextId);
}

} // namespace

void ConditionChoices::OnWake() {
    const Ref<GameDBSystem> database = GameDBSystem::Instance();
    if (!database)
        throw std::runtime_error(Describe() + ": there is no database to take the choices from");
    ObjectIdChooserHandler& chooser = *Chooser;
    chooser.choices.clear();
    // Goes back to the start along with the clearing: an index of 4 left from five old choices
    // would lie outside a table of three.
    chooser.currentIndex = 0;
    if (Source == Table::Weathers)
        Offer(chooser, *database->Weathers());
    else
        Offer(chooser, *database->TimesOfDay());
    if (chooser.choices.empty())
        throw std::runtime_error(Describe() + ": the database's table of them is empty");
}

} // namespace Orvo::VKZ
