#include "support/game/GameTest.h"

#include "app/Launch.h"
#include "app/RaceScript.h"
#include "platform/net/HttpClient.h"

namespace Orvo::VKZ {

void GameTest::BootToMenu() {
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    Boot();
}

namespace {

/// The boot logs in, and every race opens a session: the backend answers from the authored rules, and each frame
/// waits for the calls in flight, so that game time never outruns the server's answers.
void OpenServices() {
    OpenLocalServices(BuildFolder() / "data");
    Http().Lockstep = true;
}

} // namespace

GameTest::GameTest() {
    OpenServices();
}

void GameTest::Boot() {
    OpenServices(); // again after a restart
    RaceScript::Boot();
}

void GameTest::RunUntilTravelComplete() {
    RaceScript::RunUntilTravelComplete();
}

} // namespace Orvo::VKZ
