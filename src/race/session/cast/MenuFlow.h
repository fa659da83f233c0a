// The menu's flow that a player is in, and the menus' focus: a player's state carries both to the race and back,
// through any number of races, so that the menu resumes where the player left it. The menu's and the race's states
// each take them from whatever state carries them, so that neither knows the other's class.
#pragma once

#include <map>
#include <string>

namespace Orvo::VKZ {

enum class MenuFlow { None, MainMenu, Championship, QuickRace, TimeAttack };

/// By a menu's view id, the control that the player last left it by, as a path below the view.
using MenuFocusPaths = std::map<std::string, std::string, std::less<>>;

class MenuFlowCarrier {
public:
    virtual ~MenuFlowCarrier() = default;

    MenuFlow MainMenuCurrentState = MenuFlow::None;
    MenuFocusPaths MenuFocus;

protected:
    /// Nothing changes when the other state carries no flow.
    template<class State>
    void TakeMenuFlowOf(const State& other) {
        if (const auto* carrier = dynamic_cast<const MenuFlowCarrier*>(&other)) {
            MainMenuCurrentState = carrier->MainMenuCurrentState;
            MenuFocus = carrier->MenuFocus;
        }
    }
};

} // namespace Orvo::VKZ
