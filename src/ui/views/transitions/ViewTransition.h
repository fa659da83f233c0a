// What animates a view in or out. The HUD executes it and waits for its completion, so every transition must end:
// one whose target is missing completes at once.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class IViewTransition;
class ViewController;

using TransitionDelegate = Handler<void(IViewTransition&)>;

class IViewTransition {
public:
    virtual ~IViewTransition() = default;

    virtual void Init(Ref<ViewController> view) = 0;
    virtual void Execute() = 0;
    virtual bool IsExecuting() const = 0;
    virtual void Stop() = 0;
    virtual void ListenComplete(TransitionDelegate d) = 0;
    virtual void UnlistenComplete(const TransitionDelegate& d) = 0;
    virtual Ref<ViewController> GetViewController() const = 0;
};

class BaseViewTransition : public Component, public IViewTransition {
public:
    void OnDestroy() override;

    void Init(Ref<Velmora::ViewController> inViewController) override { ViewController = inViewController; }
    void ListenComplete(TransitionDelegate d) override { OnComplete.Add(std::move(d)); }
    void UnlistenComplete(const TransitionDelegate& d) override { OnComplete.Remove(d); }
    Ref<Velmora::ViewController> GetViewController() const override { return ViewController; }

protected:
    virtual void Complete() { OnComplete.Raise(*this); }

private:
    Signal<IViewTransition&> OnComplete;
    Ref<Velmora::ViewController> ViewController;
};

/// A transition that is a step. Executing it again while it runs does nothing, and stopping does not complete it.
class CoroutineViewTransition : public BaseViewTransition {
public:
    void Execute() override;
    bool IsExecuting() const override { return m_routine.IsRunning(); }
    void Stop() override { std::exchange(m_routine, {}).Stop(); }

protected:
    void Complete() override;
    virtual Step<> Transition();
    virtual Step<> DoTransition() = 0;
    virtual void OnExecute() {}

private:
    StepHandle m_routine;
};

} // namespace Orvo::Velmora
