#include "online/system/ServiceBase.h"

#include "platform/device/Application.h"

namespace Orvo::Velmora {

REFLECT(ServiceBase, Component) {}

REFLECT_ENUM(OnlinePlatform, IOS, ANDROID, ALL);

REFLECT(ServiceFactoryBase, DataAsset) {
    FIELD(m_Platform);
}

Step<> ServiceBase::Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult>) {
    m_OnlineSystem = onlineSystem;
    co_return;
}

bool ServiceFactoryBase::AvailableForCurrentPlatform() const {
    const auto check = [this](std::string_view name, OnlinePlatform current) {
        Log::Info("Current Platform {0}, SF platform : {1}", name, EnumName(m_Platform));
        return m_Platform == current || m_Platform == OnlinePlatform::ALL;
    };
    switch (Application::Kind()) {
    case PlatformKind::Android: return check("Android", OnlinePlatform::ANDROID);
    case PlatformKind::IOS: return check("IOS", OnlinePlatform::IOS);
    case PlatformKind::Desktop: break;
    }
    return check("Desktop", OnlinePlatform::ALL);
}

} // namespace Orvo::Velmora
