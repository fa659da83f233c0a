// The main menu's entries in the order that it lists them, each with the screen it opens, for the measurement and
// the tests that walk them by keys or a pad: the n-th entry is n presses of Down from the first, on which a fresh
// start opens the menu, and back from a screen the menu opens on the entry that led there.
#pragma once

#include "ui/views/ViewController.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Orvo::VKZ {

struct MainMenuEntry {
    std::string_view Name; ///< Of its button's object below the main menu's Entries, and in the figures.
    std::function<Ref<ViewController>()> FindScreen;

    bool IsShown() const;
    /// Where the screen stands, for an error: its state, or "absent".
    std::string StateOfScreen() const;
};

const std::vector<MainMenuEntry>& MainMenuEntries();

} // namespace Orvo::VKZ
