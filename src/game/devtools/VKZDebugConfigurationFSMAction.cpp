// Puts a fixed race and rider into the menu's game state, for a developer's graph that skips the menu's choices.
#include "career/menu/VKZMainGameState.h"
#include "platform/fsm/InstantActions.h"

namespace Orvo::VKZ {

class VKZDebugConfigurationFSMAction final : public InstantAction {
public:
    /// A new record of the configuration's own class, which shares its references.
    void Run() override {
        const auto configuration = DynamicConf->Class().CreateAs<VKZDynamicRaceConfiguration>();
        configuration->CopyFrom(*DynamicConf);
        VKZMainGameState& menu = *VKZMainGameState::Current();
        menu.RaceConfParameters = configuration;
        menu.CurrentDriver = Driver;
    }

    Asset<VKZDynamicRaceConfiguration> DynamicConf;
    Asset<VKZDBDriver> Driver;
};

REFLECT(VKZDebugConfigurationFSMAction, InstantAction) {
    FIELD(DynamicConf);
    FIELD(Driver);
}

} // namespace Orvo::VKZ
