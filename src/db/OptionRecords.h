// The choices that the framework's settings offer. Names and descriptions are text ids.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

class DBExplicitDrivingHelpBehaviour : public DBItem {
public:
    ObjectId TxtNameId;
};

/// Whether the on-screen controls stay put or appear under the finger.
class DBFloatingControlsConfiguration : public DBItem {
public:
    ObjectId ConfigurationNameId;
    bool floatingControls = false;
};

class DBInputConfiguration : public DBItem {
public:
    enum class InputType { NONE, ANALOG, DIGITAL };

    ObjectId NameId;
    ObjectId DescriptionId;
    AssetReferenceSprite UI_Icon;
    InputType Type = InputType::NONE; ///< Of the steering.
};

class DBLanguageConfiguration : public DBItem {
public:
    ObjectId NameId;
};

class DBInputConfigurationTable : public DBTable<DBInputConfiguration> {};
class DBInputFloatingControlsTable : public DBTable<DBFloatingControlsConfiguration> {};
class DBLanguageConfigurationTable : public DBTable<DBLanguageConfiguration> {};
/// The list that the language setting shows.
class DBLanguageConfigurations : public ListDataSource<DBLanguageConfiguration> {};

} // namespace Orvo::Velmora
