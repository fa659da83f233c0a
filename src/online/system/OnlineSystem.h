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
        if (const Ref<T> found = FirstOf<T>(m_Services))
            return found;
        Log::Error("Cannot find Service of type {0}", FullTypeName(typeid(T)));
        return nullptr;
    }
    template<class T>
    Ref<T> GetAspect() const {
        if (const Ref<T> found = FirstOf<T>(m_Aspects))
            return found;
        Log::Error("Cannot find Aspect of type {0}", FullTypeName(typeid(T)));
        return nullptr;
    }

    /// The same without the error, for a caller to which a missing aspect means "offline".
    template<class T>
    Ref<T> FindAspect() const {
        return FirstOf<T>(m_Aspects);
    }

    std::vector<Asset<ServiceFactoryBase>> m_ServiceFactories;
    std::vector<Asset<AspectFactoryBase>> m_AspectFactories;

private:
    template<class T, class Entry>
    static Ref<T> FirstOf(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries)
            if (T* match = entry ? dynamic_cast<T*>(&*entry) : nullptr)
                return match;
        return nullptr;
    }

    Step<> AddService(Asset<ServiceFactoryBase> factory);

    std::vector<Ref<IService>> m_Services; ///< On child objects.
    std::vector<std::shared_ptr<IAspect>> m_Aspects;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZOnlineSystem final : public OnlineSystem {
public:
    static Ref<VKZOnlineSystem> Instance() { return OnlineSystem::Instance().As<VKZOnlineSystem>(); }
};

} // namespace Orvo::VKZ
