// Components that let data drive an animator: a float fed by wired calls, a trigger pulled by a game event, and a
// relay from the clips' events to wired calls.
#pragma once

#include "core/events/GameEvent.h"
#include "core/util/Wrapped.h"
#include "platform/scene/CallList.h"
#include "vehicle/rider/AnimatorController.h"

namespace Orvo::Velmora {

/// Each frame asks its wired calls for a value, and sets the parameter to the offset plus the scaled value.
class AnimatorFloatParameterController final : public AnimatorController {
public:
    /// Its calls take the holder, a std::shared_ptr<Wrapped<float>>, and write the value into it.
    using FloatParameterUpdater = CallList;

    void OnFrame() override;

    Parameter parameter;
    float valueScale = 1.0f;
    float valueOffset = 0.0f;
    FloatParameterUpdater parameterUpdater;
    std::shared_ptr<Wrapped<float>> wrappedParameter = std::make_shared<Wrapped<float>>(0.0f);
};

/// Sets its trigger whenever its game event is raised, unless a wired call vetoes that raise.
class AnimatorTriggerController final : public AnimatorController {
public:
    /// What the calls of the veto take. A call that sets Vetoed to true keeps the trigger from being set.
    struct Validation {
        Asset<GameEvent> Event;
        std::shared_ptr<Wrapped<bool>> Vetoed;
    };
    using ValidatorEvent = CallList;

    void OnEnable() override;
    void OnDisable() override;

    void TriggeringGameEventRaised(GameEvent& gameEvent);

    Parameter parameter;
    Asset<GameEvent> triggeringGameEvent;
    ValidatorEvent triggerInvalidationEvent;
    std::shared_ptr<Wrapped<bool>> triggerInvalidationEventBool = std::make_shared<Wrapped<bool>>(false);
};

/// On the animator's object: hands each clip event to the first binding of its text.
class AnimationEventRelay final : public Component, public ClipEventListener {
public:
    struct EventBinding {
        std::string stringParameter;
        CallList callback;
    };

    void HandleEvent(const std::string& stringParameter) override;

    std::vector<EventBinding> bindings;
};

} // namespace Orvo::Velmora
