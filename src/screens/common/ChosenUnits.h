// The unit system that the player's setting names, by which screens show lengths.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "db/VKZOptionRecords.h"

namespace Orvo::VKZ {

/// None without the setting, the database, or a system of the id that it holds.
Asset<VKZDBUnitSystem> ChosenUnits(const Asset<ObjectIdSettingsVariable>& setting);

} // namespace Orvo::VKZ
