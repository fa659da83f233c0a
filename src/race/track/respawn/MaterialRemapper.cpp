#include "race/track/respawn/MaterialRemapper.h"

namespace Orvo::Utils {

void MaterialRemapper::AddRemap(Ref<Renderer> renderer) {
    std::vector<MaterialPair> pairs;
    for (const Asset<Material>& original : renderer->Materials) {
        const Asset<Material> substitute = Clone(m_TemplateMaterial);
        m_Modifier(*substitute, *original, *m_TemplateMaterial);
        pairs.push_back({original, substitute});
    }
    m_MaterialMap[renderer] = std::move(pairs);
}

void MaterialRemapper::DoRemap(bool useSubstitute) const {
    for (const auto& [renderer, pairs] : m_MaterialMap) {
        if (!renderer)
            continue;
        renderer->Materials.clear();
        for (const MaterialPair& pair : pairs)
            renderer->Materials.push_back(useSubstitute ? pair.Substitute : pair.Original);
    }
}

std::vector<Asset<Material>> MaterialRemapper::Substitutes() const {
    std::vector<Asset<Material>> substitutes;
    for (const auto& [renderer, pairs] : m_MaterialMap)
        for (const MaterialPair& pair : pairs)
            substitutes.push_back(pair.Substitute);
    return substitutes;
}

} // namespace Orvo::Utils
