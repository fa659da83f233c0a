// The one door to the backend and to the platform's game services. On Init it builds its services (components, each
// around one client) and then its aspects (plain objects with the operations that the game uses), both from factories.
// The game asks for aspects by type, and aspects ask for services.
#pragma once

#include "core/foundation/BaseSystem.h"

namespace Orvo::Velmora {

class AspectFactoryBase;
class IAspect;
class IService;
class ServiceFactoryBase;

class OnlineSystem : public BaseSystem<OnlineSystem> {
public:
    /// Reports nothing: a service that fails to start is logged, and kept.
    Step<> Init() override;
    Step<> Uninit() override;

    /// The first of that class or interface. When there is none, both log an error.
    template<class T>
    Ref<T> GetService() const {
        return FirstOf<T>(m_services, "Service");
    }
    template<class T>
    Ref<T> GetAspect() const {
        return FirstOf<T>(m_aspects, "Aspect");
    }

    std::vector<Asset<ServiceFactoryBase>> m_ServiceFactories;
    std::vector<Asset<AspectFactoryBase>> m_AspectFactories;

private:
    template<class T, class Entry>
    static Ref<T> FirstOf(const std::vector<Entry>& entries, std::string_view kind) {
        for (const Entry& entry : entries)
            if (T* match = entry ? dynamic_cast<T*>(&*entry) : nullptr)
                return match;
        Log::Error("Cannot find {0} of type {1}", kind, TypeName(typeid(T)));
        return nullptr;
    }

    Step<> AddService(Asset<ServiceFactoryBase> factory);

    std::vector<Ref<IService>> m_services; ///< On child objects.
    std::vector<std::shared_ptr<IAspect>> m_aspects;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZOnlineSystem final : public OnlineSystem {
public:
    static Ref<VKZOnlineSystem> Instance() { return OnlineSystem::Instance().As<VKZOnlineSystem>(); }
};

} // namespace Orvo::VKZ
