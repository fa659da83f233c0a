/*
 * Hands singletons a marker service from the current Runtime. It carries no data and matters only
 * for how long it lives.
 */
#include "core/foundation/Singleton.h"

#include "platform/scene/Runtime.h"

namespace Orvo::Utils {
namespace {

class RunMarker final : public Service {};

} // namespace

REFLECT(SingletonBase, Component) {
    FIELD(IsPersistent);
}

Ref<Object> SingletonBase::CurrentRun() {
    return Runtime::Use<RunMarker>();
}

} // namespace Orvo::Utils
