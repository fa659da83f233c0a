// Calls the components of an object that listen to the physics step.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

/// A listener may add components or destroy the object. What it throws is logged, as for any other hook.
template<class Listener, class Call>
void TellListeners(Ref<SceneObject> object, Call call) {
    for (size_t i = 0; object && i < object->Components().size(); ++i) {
        Component& component = object->Components()[static_cast<std::ptrdiff_t>(i)];
        if (auto* listener = dynamic_cast<Listener*>(&component)) {
            try {
                call(*listener);
            } catch (const std::exception& error) {
                Log::Error("{0}: {1}", component.Describe(), error.what());
            }
        }
    }
}

} // namespace Platform
