// Shows or hides an object's renderers after a delay, as the listeners of an event decide.
#pragma once

#include "core/util/Wrapped.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/CallList.h"

namespace Platform {
class Animator;
}

namespace Orvo::Velmora {

class RendererEnabler final : public Component {
public:
    /// What the listeners of ShouldEnableRendererEvent take. They write their decision into Data.
    struct Question {
        Ref<Transform> Root;
        std::shared_ptr<Wrapped<bool>> Data;
    };
    using ShouldEnableRendererEvent = CallList;

    /// When data names none, all on the object and its children.
    const std::vector<Ref<Renderer>>& Renderers();
    Ref<Platform::Animator> Animator();

    /// Writes that are still waiting from an earlier call are dropped.
    void UpdateRendererEnabled();
    /// The delay is in seconds of game time.
    Step<> SetRendererEnabled(Ref<Renderer> renderer, bool enabled, float delay);

    std::vector<Ref<Renderer>> renderers;
    Ref<Platform::Animator> animator;
    std::string animatorDisableTrigger = "Hide";
    float enableDelay = 0.0f;
    float disableDelay = 2.0f;
    ShouldEnableRendererEvent shouldEnableRendererEvent;
    Ref<Transform> rootTransform;
    std::shared_ptr<Wrapped<bool>> data = std::make_shared<Wrapped<bool>>(false);
};

} // namespace Orvo::Velmora
