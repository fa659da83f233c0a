// The fixture of tests that run the real game, without a display, from its boot scene on the shipped data.
#pragma once

#include "core/Namespaces.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {

class GameTest : public RuntimeTest {
public:
    /// With the local server of the hosted services, as the game starts it.
    GameTest();

    /// Boots until the first travel is complete. The menu's graph is replaced by one that waits, so that the test
    /// decides where to go from there.
    void BootToMenu();
    /// Boots with nothing replaced, until the first travel is complete.
    void Boot();
    void RunUntilTravelComplete();
};

} // namespace Orvo::VKZ
