#include "online/system/ServiceBase.h"

namespace Orvo::Velmora {

REFLECT(ServiceBase, Component) {}

REFLECT_ENUM(OnlinePlatform, IOS, ANDROID, ALL);

REFLECT(ServiceFactoryBase, DataAsset) {
    FIELD(m_Platform);
}

Step<> ServiceBase::Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) {
    m_OnlineSystem = onlineSystem;
    result->Success = true;
    co_return;
}

// The game counts as Android wherever it runs: that is the platform whose sign-in and store it has stand-ins for.
bool ServiceFactoryBase::AvailableForCurrentPlatform() const {
    Log::Info("Current Platform Android, SF platform : {0}", EnumName(m_Platform));
    return m_Platform == OnlinePlatform::ANDROID || m_Platform == OnlinePlatform::ALL;
}

} // namespace Orvo::Velmora
