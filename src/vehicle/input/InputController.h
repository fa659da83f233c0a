// An input chain. On every frame and every fixed step the controller clears one input record, lets each enabled
// provider of its stack write to it, and resolves the result into a state that the game reads.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

template<class TInput>
class IInputProvider {
public:
    virtual ~IInputProvider() = default;

    virtual void Init() = 0;
    virtual void Uninit() = 0;
    /// `input` is shared and holds what the earlier providers wrote. `globalInput`, despite its name, is this
    /// provider's own record, which starts each update clear.
    virtual void UpdateInput(float deltaTime, TInput& input, TInput& globalInput) = 0;
};

template<class TInput>
class InputProvider : public Component, public IInputProvider<TInput> {
public:
    REFLECT_INSIDE(InputProvider, Component) {}

    void Init() override {}
    void Uninit() override {}
};

/// TDerived is the concrete controller.
template<class TInput, class TInputState, class TDerived>
class InputController : public Component {
public:
    using Provider = InputProvider<TInput>;

    REFLECT_INSIDE(InputController, Component) { FIELD(InputStack); }

    void OnWake() override {
        if (InputStack.empty())
            InputStack = GetComponents<Provider>();
        ProvidersInputs.resize(InputStack.size());
    }
    void OnFixedStep() override { InternalUpdate(Time::Delta()); }
    void OnFrame() override { InternalUpdate(Time::Delta()); }
    void OnDestroy() override { Uninit(); }

    void Init() {
        ClearInput();
        Clear(InputState);
        for (const Ref<Provider>& provider : InputStack)
            provider->Init();
        OnInit();
    }
    void Uninit() {
        // When the whole object goes, a provider may have gone first.
        for (const Ref<Provider>& provider : InputStack)
            if (provider)
                provider->Uninit();
        OnUninit();
    }
    void ClearInput() {
        Clear(Input);
        for (TInput& input : ProvidersInputs)
            Clear(input);
    }

    const std::vector<Ref<Provider>>& GetInputStack() const { return InputStack; }
    TInputState& GetInputState() { return InputState; }

    std::vector<Ref<Provider>> InputStack; ///< Left empty, it takes the providers on the controller's own object.

protected:
    virtual void OnInit() {}
    virtual void OnUninit() {}
    virtual void InternalUpdate(float deltaTime) {
        ClearInput();
        for (size_t i = 0; i < InputStack.size(); ++i)
            if (InputStack[i]->IsEnabled())
                InputStack[i]->UpdateInput(deltaTime, Input, ProvidersInputs.at(i));
        UpdateState(deltaTime, Input, InputState);
    }
    virtual void Clear(TInput& input) = 0;
    virtual void Clear(TInputState& inputState) = 0;
    virtual void UpdateState(float deltaTime, TInput& input, TInputState& inputState) = 0;

    TInput Input;
    TInputState InputState;
    std::vector<TInput> ProvidersInputs; ///< In the stack's order.
};

} // namespace Orvo::Velmora
