// A system is a singleton that a boot action initialises and the soft reboot uninitialises, each over as many frames
// as it needs.
//
//     class CacheSystem : public BaseSystem<CacheSystem> { ... };
//     REFLECT(CacheSystem, BaseSystem<CacheSystem>) { ... }
#pragma once

#include "core/foundation/Singleton.h"

namespace Orvo::Velmora {

class ISystem {
public:
    virtual ~ISystem() = default;

    virtual Step<> Init() = 0;
    virtual Step<> Uninit() = 0;
};

template<class T>
class BaseSystem : public Singleton<T>, public ISystem {
public:
    REFLECT_INSIDE(BaseSystem, Singleton<T>) {}

    Step<> Init() override { return {}; }
    Step<> Uninit() override { return {}; }
};

} // namespace Orvo::Velmora
