/*
 * Pairs each button of the main menu with a lookup of the screen it opens, and tells from that
 * lookup whether the screen is up. The lookup runs anew at each question, so an entry holds no
 * screen and also finds one opened after the table was built.
 */
#include "support/race/MainMenuEntries.h"

#include "platform/scene/ComponentQueries.h"
#include "screens/championship/ChampionshipSelectionViewController.h"
#include "screens/garage/GarageViewController.h"
#include "screens/profile/LeaderboardsViewController.h"
#include "screens/profile/ProfileViewController.h"
#include "screens/selection/SelectDriverViewController.h"
#include "screens/shell/LegalScreens.h"
#include "screens/shop/ShopViewController.h"

namespace Orvo::VKZ {
namespace {

template<std::derived_from<ViewController> View>
Ref<ViewController> Find() {
    return FindComponent<View>();
}

} // namespace

bool MainMenuEntry::IsShown() const {
    const Ref<ViewController> screen = FindScreen();
    return screen && screen->State() == ViewController::ViewState::Shown;
}

std::string MainMenuEntry::StateOfScreen() const {
    const Ref<ViewController> screen = FindScreen();
    return screen ? std::string(EnumName(screen->State())) : "absent";
}

// Built at the first call and kept until the program ends, so the reference stays good. QuickRace
// and TimeAttack share a screen, so IsShown cannot tell them apart.
const std::vector<MainMenuEntry>& MainMenuEntries() {
    static const std::vector<MainMenuEntry> entries = {
        {"QuickRace", Find<SelectDriverViewController>},
        {"TimeAttack", Find<SelectDriverViewController>},
        {"Championship", Find<ChampionshipSelectionViewController>},
        {"Garage", Find<GarageViewController>},
        {"Shop", Find<ShopViewController>},
        {"Profile", Find<ProfileViewController>},
        {"Leaderboards", Find<LeaderboardsViewController>},
        {"Settings", Find<SettingsViewController>},
    };
    return entries;
}

} // namespace Orvo::VKZ
