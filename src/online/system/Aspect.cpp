#include "online/system/Aspect.h"

namespace Orvo::Velmora {

REFLECT(AspectBase) {}
REFLECT(AspectFactoryBase, DataAsset) {}

Step<> AspectBase::Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult>) {
    m_System = system;
    co_await NextFrame();
}

Step<> AspectBase::Uninit() {
    co_await NextFrame();
}

} // namespace Orvo::Velmora
