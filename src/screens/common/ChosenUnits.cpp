/*
 * Reads the id stored under the setting in the player's settings and looks up the unit system with
 * that id in the game database.
 */
#include "screens/common/ChosenUnits.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"

namespace Orvo::VKZ {

Asset<VKZDBUnitSystem> ChosenUnits(const Asset<ObjectIdSettingsVariable>& setting) {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    const Ref<GameDBSystem> database = GameDBSystem::Instance();
    if (!setting || !settings || !database)
        return nullptr;
    return database->UnitSystems()->GetItem(settings->GetValue<ObjectId>(setting->Id()));
}

} // namespace Orvo::VKZ
