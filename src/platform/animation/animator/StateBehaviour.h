// The ways in which game code takes part in an animator's update.
#pragma once

#include "platform/reflect/Object.h"

namespace Platform {

class Animator;

/// Code that belongs to a state. Each animator works on copies of its own, so a behaviour may keep what it likes.
/// On a change of state the old one is left and the new one entered at once, while their poses still blend.
class StateBehaviour : public Object {
public:
    /// Once, when the animator has made its copy.
    virtual void OnWake() {}
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// In every frame of the state but the one that enters it.
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
    /// As IKPassListener's, while the state is the current one.
    virtual void OnStateIKPass(Animator& /*animator*/) {}
};

/// For a component on the animator's object, while it is enabled.
class IKPassListener {
public:
    virtual ~IKPassListener() = default;

    /// The clips' pose has been written, and Animator::IK() will be solved next. Not called while the pose is culled.
    virtual void OnIKPass() = 0;
};

/// For a component on the animator's object.
class ClipEventListener {
public:
    virtual ~ClipEventListener() = default;

    virtual void HandleEvent(const std::string& text) = 0;
};

} // namespace Platform
