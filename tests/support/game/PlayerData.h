// The shipped IO and player-data systems, for any test whose subject reads the player's settings. The containers that
// the game keeps in the cloud are kept on the device here, as a game without a backend would keep them.
#pragma once

#include "game/VKZPlayerDataSystem.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {

/// The shipped player-data system with every container on the device.
inline constexpr const char* DevicePlayerData = R"(
    base: systems/player_data
    children:
      DriverProfile: {DriverProfileDataController: {Storage: LocalStorage}}
      Championship: {ChampionshipDataController: {Storage: LocalStorage}}
)";

/// Both systems, with the IO system initialised and nothing loaded yet.
Ref<VKZPlayerDataSystem> SpawnPlayerData(RuntimeTest& test);

/// The same, after a successful start.
Ref<SettingsData> LoadPlayerSettings(RuntimeTest& test);

} // namespace Orvo::VKZ
