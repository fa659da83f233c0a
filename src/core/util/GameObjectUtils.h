// Helpers that act on a whole tree of scene objects.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora::GameObjectUtils {

using RendererTypes = std::vector<const ClassInfo*>;

/// Meshes, rigid or skinned; not trails or particles.
const RendererTypes& DefaultBoundsRenderTypes();

/// On the object and its active descendants.
template<class T>
void SetChildComponentsEnabled(SceneObject& object, bool enabled) {
    for (const Ref<T>& component : object.GetComponentsInChildren<T>())
        component->SetEnabled(enabled);
}
void SetRenderersEnabled(SceneObject& object, bool enabled);

/// Of every descendant; the object keeps its own.
void SetChildLayers(SceneObject& object, int layer);

/// The first of that name; a recursive search goes depth first.
Ref<SceneObject> GetChild(const SceneObject& object, std::string_view name, bool recursive = false);

/// The world bounds around the renderers of the object and its active descendants; empty, at the origin, without any.
Bounds GetBounds(const SceneObject& object, bool excludeDisabled);
/// Only renderers of the allowed classes or their bases count; with null, all do.
Bounds GetBounds(const SceneObject& object, const RendererTypes* allowedTypes, bool excludeDisabled);

/// Appends those of the loaded scenes' active objects.
template<class T>
void GetObjectsOnLayer(int layer, std::vector<Ref<T>>& list, bool clear) {
    if (clear)
        list.clear();
    for (const Ref<T>& component : FindComponents<T>()) {
        if (component->Owner().GetLayer() == layer)
            list.push_back(component);
    }
}

/// Appends them layer by layer.
template<class T>
void GetObjectsOnLayers(LayerMask layerMask, std::vector<Ref<T>>& list) {
    for (int layer = 0; layer < Layer::Count; ++layer) {
        if (layerMask.Contains(layer))
            GetObjectsOnLayer(layer, list, false);
    }
}

} // namespace Orvo::Velmora::GameObjectUtils
