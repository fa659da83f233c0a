// A scene's answer to which surfaces it knows, and which of them are hard.
#pragma once

#include "core/foundation/Singleton.h"

namespace Platform {
class PhysicMaterial;
}

namespace Orvo::Velmora {

class MaterialSystem final : public Singleton<MaterialSystem> {
public:
    class IMaterialProvider {
    public:
        virtual ~IMaterialProvider() = default;

        virtual bool IsMaterialHard(const PhysicMaterial* material) const = 0;
        virtual bool HasMaterial(const PhysicMaterial* material) const = 0;
    };

    class BaseMaterialProvider : public Component, public IMaterialProvider {};

    /// None when the provider is no T.
    template<class T>
    Ref<T> MaterialProvider() const {
        return _MaterialProvider.As<T>();
    }

    Ref<BaseMaterialProvider> _MaterialProvider;
};

} // namespace Orvo::Velmora
