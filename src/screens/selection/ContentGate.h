// What a selection screen asks of content delivery about the rider or circuit on show: whether its content is missing,
// whether it is being fetched, and to hear once it has all arrived. Without a content system everything is present.
#pragma once

#include "content/labels/AddressablesSystem.h"

namespace Orvo::VKZ::ContentGate {

inline bool IsMissing(ObjectId key) {
    const Ref<AddressablesSystem> content = AddressablesSystem::Instance();
    return content && content->HasMissingDependencies(key);
}

inline bool IsResolving(ObjectId key) {
    const Ref<AddressablesSystem> content = AddressablesSystem::Instance();
    return content && content->IsResolving(key);
}

inline void Listen(ObjectId key, const DependenciesResolvedForKeyDelegate& listener) {
    if (const Ref<AddressablesSystem> content = AddressablesSystem::Instance())
        content->RegisterOnDependenciesResolved(key, listener);
}

inline void StopListening(ObjectId key, const DependenciesResolvedForKeyDelegate& listener) {
    if (const Ref<AddressablesSystem> content = AddressablesSystem::Instance())
        content->UnregisterOnDependenciesResolved(key, listener);
}

/// Makes the object active or not, when there is one.
inline void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// The same for a screen's way on, which a press before it shows passes over: its showing is logged, for whoever
/// follows a run by its log.
inline void ShowWayOn(const Ref<SceneObject>& button, bool shown, ObjectId screen) {
    Show(button, shown);
    if (button && shown)
        Log::Info("{} offers its way on", screen.GetName());
}

} // namespace Orvo::VKZ::ContentGate
