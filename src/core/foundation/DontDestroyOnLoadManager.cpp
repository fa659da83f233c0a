/*
 * Marks the listed objects once, on waking, so an object added to the list later is not covered.
 */
#include "core/foundation/DontDestroyOnLoadManager.h"

namespace Orvo::Utils {

REFLECT(DontDestroyOnLoadManager, Component) {
    FIELD(m_DontDestroyThese);
}

void DontDestroyOnLoadManager::OnWake() {
    for (const Ref<SceneObject>& object : m_DontDestroyThese)
        object->SurviveSceneChanges();
}

} // namespace Orvo::Utils
