// An online service wraps one backend or platform client. It is made by a factory asset, on a child object of the
// online system.
#pragma once

#include "online/system/OnlineResults.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class OnlineSystem;
class PlayerProfile;

class IService {
public:
    virtual ~IService() = default;

    virtual Step<> Init(Ref<OnlineSystem> system, std::shared_ptr<ServiceOperationResult> result) = 0;
    virtual Step<> Uninit() = 0;
};

class ServiceBase : public Component, public IService {
public:
    Step<> Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) override;
    Step<> Uninit() override { return {}; }
    virtual Step<> Login(std::shared_ptr<LoginServiceOperationResult> result) = 0;
    virtual Step<> Logout(std::shared_ptr<LogoutServiceOperationResult> result) = 0;

    /// None before sign-in.
    const std::shared_ptr<PlayerProfile>& LoggedInProfile() const { return m_LoggedInProfile; }

protected:
    Ref<OnlineSystem> m_OnlineSystem;
    std::shared_ptr<PlayerProfile> m_LoggedInProfile;
};

enum class OnlinePlatform { IOS = 1, ANDROID = 2, ALL = 3 };

class ServiceFactoryBase : public DataAsset {
public:
    /// Those for Android and for all platforms. Logs the factory's platform at every query.
    bool AvailableForCurrentPlatform() const;
    virtual Ref<IService> Create(Ref<SceneObject> root) = 0;

    OnlinePlatform m_Platform = OnlinePlatform::ALL;
};

template<std::derived_from<ServiceBase> T>
class ServiceFactory : public ServiceFactoryBase {
public:
    REFLECT_INSIDE(ServiceFactory, ServiceFactoryBase) {}

    Ref<IService> Create(Ref<SceneObject> root) override {
        return SceneObject::Create(TypeName(typeid(T)), root)->template AddComponent<T>();
    }
};

} // namespace Orvo::Velmora
