// Runs a step on a component of its own choosing and keeps the step's result.
//
//     CoroutineWithData download(cache, cache.Download(url));
//     co_await download.Coroutine;
//     Show(download.result());
//
// A step that may as well run on its caller's component needs none of this: `co_await` gives the result.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

template<class T>
class CoroutineWithData {
public:
    /// Starts the step at once. It runs on when this object goes.
    CoroutineWithData(Component& owner, Step<T> target) : Owner(owner) {
        Coroutine = owner.StartStep(Run(std::move(target), m_result));
    }

    /// T's default until the step has ended, and for good if it dies or is stopped.
    const T& result() const { return *m_result; }
    /// Stops the step.
    void Dispose() { std::exchange(Coroutine, {}).Stop(); }

    Ref<Component> Owner;
    StepHandle Coroutine; ///< Ends a frame after the target.

private:
    static Step<> Run(Step<T> target, std::shared_ptr<T> result) {
        *result = co_await target;
        co_await NextFrame();
    }

    std::shared_ptr<T> m_result = std::make_shared<T>();
};

} // namespace Orvo::Velmora
