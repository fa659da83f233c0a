#include "support/game/GameTest.h"

#include "app/Launch.h"
#include "core/travel/TravelSystem.h"

namespace Orvo::VKZ {

void GameTest::BootToMenu() {
    WriteFile("graphs/menu.yaml",
              "{variables: {FsmControllerGameObject: {object: .}}, start: Idle, states: {Idle: {}}}");
    Boot();
}

void GameTest::Boot() {
    OpenBootScene();
    RunUntilTravelComplete();
}

void GameTest::RunUntilTravelComplete() {
    const auto isComplete = [] { return TravelSystem::Instance() && TravelSystem::Instance()->IsTravelComplete(); };
    if (!RunUntil(isComplete, 60.0))
        throw std::runtime_error("the travel did not complete");
}

} // namespace Orvo::VKZ
