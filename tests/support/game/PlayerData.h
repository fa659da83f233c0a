// The shipped IO and player-data systems, for any test whose subject reads the player's settings.
#pragma once

#include "core/game/VKZPlayerDataSystem.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {

/// Both systems, with the IO system initialised and nothing loaded yet.
Ref<VKZPlayerDataSystem> SpawnPlayerData(RuntimeTest& test);

/// The same, after a successful start.
Ref<SettingsData> LoadPlayerSettings(RuntimeTest& test);

} // namespace Orvo::VKZ
