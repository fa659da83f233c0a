/*
 * Spawns the IO system and then the player-data system, and for settings also runs the latter's
 * start to its end before reading the container.
 */
#include "support/game/PlayerData.h"

#include "core/io/IOSystem.h"

namespace Orvo::VKZ {

Ref<VKZPlayerDataSystem> SpawnPlayerData(RuntimeTest& test) {
    test.Spawn<IOSystem>("base: systems/io")->Init(nullptr, nullptr);
    return test.Spawn<VKZPlayerDataSystem>(DevicePlayerData);
}

Ref<SettingsData> LoadPlayerSettings(RuntimeTest& test) {
    const Ref<VKZPlayerDataSystem> system = SpawnPlayerData(test);
    test.RunStep(system->Init());
    // The message is evaluated only when the expectation fails, so the failure's value is not
    // asked for after a successful start.
    EXPECT_TRUE(system->Inited()) << system->LastInitFailure().value().ToString();
    return PlayerDataSystem::GetContainer<SettingsData>();
}

} // namespace Orvo::VKZ
