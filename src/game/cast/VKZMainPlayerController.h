// The menu's player, who has at most one concurrent tree of state machines open at a time.
#pragma once

#include "career/menu/VKZMainPlayerState.h"

namespace Orvo::VKZ {

class VKZMainPlayerController final : public MainPlayerController {
public:
    /// None when the player state is of another class.
    Ref<VKZMainPlayerState> GetPlayerState() const { return PlayerState.As<VKZMainPlayerState>(); }

private:
    void FsmAdded(Ref<FsmController> newFsm) override;
};

} // namespace Orvo::VKZ
