#include "online/system/Aspect.h"

namespace Orvo::Velmora {

REFLECT(AspectBase) {}
REFLECT(AspectFactoryBase, DataAsset) {}

Step<> AspectBase::Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> result) {
    m_System = system;
    co_await NextFrame();
    result->Success = true;
}

Step<> AspectBase::Uninit() {
    co_await NextFrame();
}

} // namespace Orvo::Velmora
