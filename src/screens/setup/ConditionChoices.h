// Gives a chooser of the race set-up the database's weathers or times of day as its choices, in the table's order and
// under their titles, when its object first wakes: before the rules widget reads the stored choice into it.
#pragma once

#include "screens/widgets/ChooserHandlers.h"

namespace Orvo::VKZ {

class ConditionChoices final : public Component {
public:
    enum class Table { Weathers, TimesOfDay };

    void OnWake() override;

    Table Source = Table::Weathers;
    Ref<ObjectIdChooserHandler> Chooser;
};

} // namespace Orvo::VKZ
