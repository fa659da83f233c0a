// The cheats' view: where the cheats are, where their buttons go and the template of one. It adds nothing to a view.
#pragma once

#include "ui/views/ViewController.h"

namespace Orvo::Velmora {

class CheatsViewController final : public ViewController {
public:
    Ref<SceneObject> CheatsRootGO;
    Ref<Transform> CheatButtonsRoot;
    Asset<Template> CheatButtonPrefab;
};

} // namespace Orvo::Velmora
