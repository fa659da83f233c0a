// The base of the components that drive an animator from game code, and the named parameter that they write.
#pragma once

#include "core/Namespaces.h"
#include "platform/animation/animator/Animator.h"

namespace Orvo::Velmora {

class AnimatorController : public Component {
public:
    /// An animator parameter by name, hashed on first use so that a per-frame write hashes nothing.
    class Parameter {
    public:
        int Id();

        // Each does nothing without an animator.
        void SetValue(const Ref<Platform::Animator>& animator, bool value);
        void SetValue(const Ref<Platform::Animator>& animator, float value);
        void SetValue(const Ref<Platform::Animator>& animator, int value);
        void SetTrigger(const Ref<Platform::Animator>& animator);

        std::string name;
        bool isIdValid = false;
        int id = 0;
    };

    void OnWake() override {}
    void OnStart() override {}

    const Ref<Platform::Animator>& Animator() const { return animator; }

    Ref<Platform::Animator> animator;
};

} // namespace Orvo::Velmora
