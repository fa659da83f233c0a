// An aspect offers the game one family of operations over the online services: login, storage, the store. It is made
// by a factory asset and owned by the online system.
#pragma once

#include "online/system/OnlineResults.h"
#include "online/system/OnlineSystem.h"
#include "online/system/ServiceBase.h"

namespace Orvo::Velmora {

class IAspect {
public:
    virtual ~IAspect() = default;

    virtual Step<> Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> opResult) = 0;
    virtual Step<> Uninit() = 0;
};

class ILoginAspect : public virtual IAspect {
public:
    virtual std::shared_ptr<BackendPlayerProfile> GetLoggedInProfile() const = 0;
};

class AspectBase : public Object, public virtual IAspect {
public:
    /// Both take a frame.
    Step<> Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> opResult) override;
    Step<> Uninit() override;

protected:
    template<class T>
    static Ref<T> GetService() {
        return OnlineSystem::Instance()->GetService<T>();
    }

    Ref<OnlineSystem> m_System;
};

class AspectFactoryBase : public DataAsset {
public:
    virtual std::shared_ptr<IAspect> Create() = 0;
};

template<std::derived_from<IAspect> T>
class AspectFactory : public AspectFactoryBase {
public:
    REFLECT_INSIDE(AspectFactory, AspectFactoryBase) {}

    std::shared_ptr<IAspect> Create() override { return std::make_shared<T>(); }
};

} // namespace Orvo::Velmora
