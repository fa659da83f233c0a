/*
 * Describes the settings' choices and their tables to reflection, each record adding its text ids
 * and values to the id of DBItem.
 */
#include "db/OptionRecords.h"

namespace Orvo::Velmora {

REFLECT(DBExplicitDrivingHelpBehaviour, DBItem) {
    FIELD(TxtNameId);
}

REFLECT(DBFloatingControlsConfiguration, DBItem) {
    FIELD(ConfigurationNameId);
    FIELD(floatingControls);
}

REFLECT_ENUM(DBInputConfiguration::InputType, NONE, ANALOG, DIGITAL);

REFLECT(DBInputConfiguration, DBItem) {
    FIELD(NameId);
    FIELD(DescriptionId);
    FIELD(UI_Icon);
    FIELD(Type);
}

REFLECT(DBLanguageConfiguration, DBItem) {
    FIELD(NameId);
}

REFLECT(DBInputConfigurationTable, DBTable<DBInputConfiguration>) {}
REFLECT(DBInputFloatingControlsTable, DBTable<DBFloatingControlsConfiguration>) {}
REFLECT(DBLanguageConfigurationTable, DBTable<DBLanguageConfiguration>) {}
// A bare list rather than a table: unlike the three above, it has no id of its own.
REFLECT(DBLanguageConfigurations, ListDataSource<DBLanguageConfiguration>) {}

} // namespace Orvo::Velmora
