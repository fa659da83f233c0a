// The base of everything that hangs on a scene object. This one header brings what a component's author needs.
//
// The life of a component: OnLoaded, OnWake, OnEnable, OnStart, then each frame OnFixedStep (as often as is due),
// OnFrame and OnLateFrame, and at the end OnDisable and OnDestroy. An exception that leaves a hook is logged with the
// object's path, and the game goes on.
#pragma once

#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Step.h"
#include "platform/scene/Time.h"

namespace Platform {

class Template;

/// The hooks that the frame loop calls. It visits only components whose class overrides the one in question.
enum class FrameHook : uint8_t { FixedStep, Frame, LateFrame, Count };

class Component : public Object, public ComponentQueries<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// Throws MissingReference for a pinned component whose object has gone.
    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const { return m_owner->GetTransform(); }
    const std::string& ObjectName() const { return m_owner->Name(); }
    /// "Parent/Object (Class)", for messages.
    std::string Describe() const;

    /// A disabled component misses the frame hooks, and still takes direct calls and events and runs its steps.
    bool IsEnabled() const { return m_enabled; }
    bool IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->IsActive(); }
    /// OnEnable or OnDisable runs inside this call, on a change.
    void SetEnabled(bool enabled);

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    /// Runs the step at once, to its first wait. It dies when this component is destroyed or its object deactivated.
    StepHandle StartStep(Step<> step);
    /// For a coroutine lambda, whose captures are kept for as long as it runs.
    StepHandle StartStep(std::invocable auto lambda) { return StartStep(StepOf(std::move(lambda))); }
    /// Calls after some seconds of game time, unless the handle is stopped first.
    StepHandle CallAfter(float seconds, std::function<void()> call);
    void StopAllSteps();

    /// The fields were filled from data. It runs in templates too, so it may only derive values and check them.
    virtual void OnLoaded() {}
    /// Once, when the object first becomes active, also on a disabled component. All references are filled by then.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, when enabled, before the next frame hook of any component.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// Only on a component that has woken.
    virtual void OnDestroy() {}
    /// The window gained or lost the input focus. For every woken component of an active object.
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnLayerChanged() {}

    /// A bit for each FrameHook that T overrides.
    template<class T>
    static constexpr uint8_t HooksOf() {
        using Inherited = void (Component::*)();
        constexpr bool fixedStep = !requires { requires std::same_as<decltype(&T::OnFixedStep), Inherited>; };
        constexpr bool frame = !requires { requires std::same_as<decltype(&T::OnFrame), Inherited>; };
        constexpr bool lateFrame = !requires { requires std::same_as<decltype(&T::OnLateFrame), Inherited>; };
        return fixedStep << 0 | frame << 1 | lateFrame << 2;
    }

private:
    friend class HookLists;
    friend class ObjectTree;
    friend class SceneList;
    friend class SceneObject;

    void CallHook(void (Component::*hook)());
    void WakeIfDue();
    void FollowActivity();
    void ShutDown();
    void DestroyNow();

    Ref<SceneObject> m_owner;
    uint8_t m_hooks = 0;
    uint8_t m_listedHooks = 0;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_running = false; ///< Between OnEnable and OnDisable.
    bool m_started = false;
    bool m_shutDown = false;
    bool m_hasSteps = false;
};

} // namespace Platform
