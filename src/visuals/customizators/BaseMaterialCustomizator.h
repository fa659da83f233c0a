// Replaces materials on the active mesh renderers of a model, chosen by mesh and by the material's base name.
#pragma once

#include "core/util/Pair.h"
#include "platform/graphics/MeshRenderer.h"
#include "visuals/customizators/BaseCustomizator.h"

namespace Orvo::Velmora {

class BaseMaterialCustomizator : public BaseCustomizator {
public:
    /// The material to replace, and its replacement.
    using MaterialPair = Pair<Asset<Material>, Asset<Material>>;

    struct MaterialCustomizationMapping {
        Asset<Platform::Mesh> Mesh;
        std::vector<MaterialPair> Materials;
    };

    std::vector<MaterialCustomizationMapping> Mappings; ///< Of several for one mesh, the first counts.
    Ref<SceneObject> GameObject;                        ///< The model's root.

protected:
    void InitCustomization() override {}
    void UninitCustomization() override {}
    Step<> DoCustomization() override;

    /// Swaps at once, and ends a frame later.
    Step<> DoMaterialsCustomization();
};

} // namespace Orvo::Velmora
