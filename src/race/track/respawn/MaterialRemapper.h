// Keeps a substitute for each material of some renderers, and puts either set in place.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/OrderedMap.h"

namespace Orvo::Utils {

class MaterialRemapper {
public:
    /// Finishes a substitute, which starts as a copy of the template.
    using ModifyTargetMaterial =
        std::function<void(Material& target, const Material& source, const Material& templateMaterial)>;

    struct MaterialPair {
        Asset<Material> Original;
        Asset<Material> Substitute;
    };

    MaterialRemapper() = default;
    MaterialRemapper(Asset<Material> templateMaterial, ModifyTargetMaterial modifier)
        : m_TemplateMaterial(std::move(templateMaterial)), m_Modifier(std::move(modifier)) {}

    /// The originals are the materials that the renderer has now.
    void AddRemap(Ref<Renderer> renderer);
    /// A renderer that was given other materials since, as a livery baked anew, has its substitutes made again from
    /// them as they go on, and gets them back when the originals are put back.
    void DoRemap(bool useSubstitute);

    std::vector<Asset<Material>> Substitutes() const;

private:
    void FollowWhatIsWorn(const Renderer& renderer, std::vector<MaterialPair>& pairs) const;

    Asset<Material> m_TemplateMaterial;
    OrderedMap<Ref<Renderer>, std::vector<MaterialPair>> m_MaterialMap;
    ModifyTargetMaterial m_Modifier;
};

} // namespace Orvo::Utils
