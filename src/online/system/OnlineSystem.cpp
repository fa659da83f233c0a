/*
 * Starts the online stack in sequence: each service is created, initialized and listed before the
 * next one, and the aspects follow once the services are in place, so that an aspect can look them
 * up in its own Init. Stopping goes through the services first and the aspects after them.
 */
#include "online/system/OnlineSystem.h"

#include "online/system/Aspect.h"
#include "online/system/ServiceBase.h"

namespace Orvo::Velmora {

REFLECT(OnlineSystem, BaseSystem<OnlineSystem>) {
    FIELD(m_ServiceFactories);
    FIELD(m_AspectFactories);
}

Step<> OnlineSystem::Init() {
    m_Services.clear();
    m_Aspects.clear();

    for (const Asset<ServiceFactoryBase>& factory : m_ServiceFactories) {
        if (factory->AvailableForCurrentPlatform())
            co_await AddService(factory);
        else
            Log::Info("Skip factory {0}", factory->AssetName());
    }
    for (const Asset<AspectFactoryBase>& factory : m_AspectFactories) {
        const std::shared_ptr<IAspect> aspect = factory->Create();
        co_await aspect->Init(this, std::make_shared<AspectOperationResult>());
        m_Aspects.push_back(aspect);
    }
}

Step<> OnlineSystem::AddService(Asset<ServiceFactoryBase> factory) {
    const Ref<IService> service = factory->Create(Owner());
    const auto result = std::make_shared<ServiceOperationResult>();
    co_await service->Init(this, result);

    // typeid of a reference to a polymorphic object gives the concrete class, so the log names the
    // real service, not IService.
    const IService& started = *service;
    if (result->Success)
        Log::Info("Initialized {0}", TypeName(typeid(started)));
    else
        Log::Error("Unable to initialize {0}", TypeName(typeid(started)));
    // Listed only now: GetService cannot find a service during its own Init, but finds those
    // started before it.
    m_Services.push_back(service);
}

// Walks copies of both lists, because the members may change while a step is suspended.
Step<> OnlineSystem::Uninit() {
    // A service whose object went with its scene has nothing left to stop.
    for (const Ref<IService>& service : std::vector(m_Services))
        if (service)
            co_await service->Uninit();
    for (const std::shared_ptr<IAspect>& aspect : std::vector(m_Aspects))
        co_await aspect->Uninit();
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(VKZOnlineSystem, OnlineSystem) {}

} // namespace Orvo::VKZ
