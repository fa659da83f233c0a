#include "support/game/GameTest.h"

#include "app/RaceScript.h"

namespace Orvo::VKZ {

void GameTest::BootToMenu() {
    WriteFile("graphs/menu.yaml", RaceScript::WaitingMenuGraph);
    Boot();
}

void GameTest::Boot() {
    RaceScript::Boot();
}

void GameTest::RunUntilTravelComplete() {
    RaceScript::RunUntilTravelComplete();
}

} // namespace Orvo::VKZ
