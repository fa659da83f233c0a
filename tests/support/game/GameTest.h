// The fixture of tests that run the real game, without a display, from its boot scene on the shipped data.
#pragma once

#include "core/Namespaces.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {

class GameTest : public RuntimeTest {
public:
    /// The device counts as measured before, so that a boot goes straight on. A test of the first start undoes it.
    GameTest();

    /// Starts the local server of the hosted services on the authored data, unless a test has started them on the
    /// packed content already: the boot logs in, and every race opens a session.
    static void OpenServices();

    /// Boots until the first travel is complete. The menu's graph is replaced by one that waits, so that the test
    /// decides where to go from there.
    void BootToMenu();
    /// Boots with nothing replaced, until the first travel is complete.
    void Boot();
    void RunUntilTravelComplete();
};

} // namespace Orvo::VKZ
