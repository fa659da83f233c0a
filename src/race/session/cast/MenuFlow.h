// The menu's flow that a player is in, and the main menu's focus: a player's state carries both to the race and back,
// through any number of races, so that the menu resumes where the player left it. The menu's and the race's states
// each take them from whatever state carries them, so that neither knows the other's class.
#pragma once

#include <string>

namespace Orvo::VKZ {

enum class MenuFlow { None, MainMenu, Championship, QuickRace, TimeAttack };

class MenuFlowCarrier {
public:
    virtual ~MenuFlowCarrier() = default;

    MenuFlow MainMenuCurrentState = MenuFlow::None;
    std::string MainMenuFocus; ///< The main menu's control that the player last left it by, as a path below it.

protected:
    /// Nothing changes when the other state carries no flow.
    template<class State>
    void TakeMenuFlowOf(const State& other) {
        if (const auto* carrier = dynamic_cast<const MenuFlowCarrier*>(&other)) {
            MainMenuCurrentState = carrier->MainMenuCurrentState;
            MainMenuFocus = carrier->MainMenuFocus;
        }
    }
};

} // namespace Orvo::VKZ
