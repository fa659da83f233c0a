#include "core/util/GameObjectUtils.h"

#include "platform/graphics/Renderer.h"

namespace Orvo::Velmora::GameObjectUtils {

const RendererTypes& DefaultBoundsRenderTypes() {
    static const RendererTypes types{ClassInfo::Find("MeshRenderer"), ClassInfo::Find("SkinnedMeshRenderer")};
    return types;
}

void SetRenderersEnabled(SceneObject& object, bool enabled) {
    SetChildComponentsEnabled<Renderer>(object, enabled);
}

void SetChildLayers(SceneObject& object, int layer) {
    for (SceneObject& child : object.Children()) {
        child.SetLayer(layer);
        SetChildLayers(child, layer);
    }
}

Ref<SceneObject> GetChild(const SceneObject& object, std::string_view name, bool recursive) {
    for (SceneObject& child : object.Children()) {
        if (child.Name() == name)
            return child;
        if (const Ref<SceneObject> found = recursive ? GetChild(child, name, true) : nullptr)
            return found;
    }
    return nullptr;
}

Bounds GetBounds(const SceneObject& object, bool excludeDisabled) {
    return GetBounds(object, &DefaultBoundsRenderTypes(), excludeDisabled);
}

Bounds GetBounds(const SceneObject& object, const RendererTypes* allowedTypes, bool excludeDisabled) {
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& handle : object.GetComponentsInChildren<Renderer>()) {
        Renderer& renderer = *handle;
        const auto allows = [&](const ClassInfo* type) { return type && type->IsA(typeid(renderer)); };
        if ((allowedTypes && std::ranges::none_of(*allowedTypes, allows)) || (excludeDisabled && !renderer.IsEnabled()))
            continue;
        if (bounds)
            bounds->Encapsulate(renderer.WorldBounds());
        else
            bounds = renderer.WorldBounds();
    }
    return bounds.value_or(Bounds());
}

} // namespace Orvo::Velmora::GameObjectUtils
