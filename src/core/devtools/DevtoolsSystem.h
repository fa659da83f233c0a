// Development aids that ship with the game but are no part of its flow: the templates of the debug and cheat views, the
// place where such views go, and the cheats with their settings. A developer puts them in scenes and graphs; the
// system itself shows nothing.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/foundation/BaseSystem.h"

namespace Platform {
class Template;
}

namespace Orvo::Velmora {

class DevtoolsSystem final : public BaseSystem<DevtoolsSystem> {
public:
    Ref<Transform> ViewsRoot; ///< Debug views go under it.
    Asset<Template> DebugViewPrefab;
    Asset<Template> RaceDebugViewPrefab;
    Asset<GameStateChangedEvent> RaceGSChangedEvent; ///< The race's, as it enters its "Race" state.
    Ref<SceneObject> CheatsRoot;
    Asset<Template> CheatsViewPrefab;
};

} // namespace Orvo::Velmora
