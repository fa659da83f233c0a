#include "support/game/GameTest.h"

#include "app/Launch.h"
#include "core/settings/VKZPrefs.h"
#include "platform/net/HttpClient.h"
#include "support/race/RaceScript.h"

namespace Orvo::VKZ {

GameTest::GameTest() {
    VKZPrefs::SetString(VKZPrefs::BenchmarkQualitySettingsId, "");
}

void GameTest::BootToMenu() {
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    Boot();
}

void GameTest::OpenServices() {
    OpenLocalServices(BuildFolder() / "data", BuildFolder() / "generated");
    // Each frame waits for the calls in flight, so that game time never outruns the server's answers.
    Http().Lockstep = true;
}

void GameTest::Boot() {
    OpenServices();
    RaceScript::Boot();
}

void GameTest::RunUntilTravelComplete() {
    RaceScript::RunUntilTravelComplete();
}

} // namespace Orvo::VKZ
