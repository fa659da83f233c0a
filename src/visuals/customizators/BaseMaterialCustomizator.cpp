/*
 * Walks the mesh renderers under a root object, picks the mapping for each one's mesh and lets the
 * swap ask for replacements by material name.
 */
#include "visuals/customizators/BaseMaterialCustomizator.h"

#include "visuals/customizators/MaterialSwap.h"

namespace Orvo::Velmora {

REFLECT(BaseMaterialCustomizator::MaterialCustomizationMapping) {
    FIELD(Mesh);
    FIELD(Materials);
}

REFLECT(BaseMaterialCustomizator, BaseCustomizator) {
    FIELD(Mappings);
    FIELD(GameObject);
}

Step<> BaseMaterialCustomizator::DoCustomization() {
    co_await DoMaterialsCustomization();
}

Step<> BaseMaterialCustomizator::DoMaterialsCustomization() {
    for (const Ref<MeshRenderer>& renderer : GameObject->GetComponentsInChildren<MeshRenderer>()) {
        const auto mapping = std::ranges::find(Mappings, renderer->Mesh, &MaterialCustomizationMapping::Mesh);
        // A renderer whose mesh has no mapping keeps its materials.
        if (mapping == Mappings.end())
            continue;
        SwapMaterials(*renderer, [&](std::string_view baseName) -> std::optional<Asset<Material>> {
            // Compares asset names, not the assets themselves; the first pair that fits wins.
            for (const auto& [first, second] : mapping->Materials)
                if (first->AssetName() == baseName)
                    return second;
            return std::nullopt;
        });
    }
    co_await NextFrame();
}

} // namespace Orvo::Velmora
