/*
 * Pairs each material of a renderer with a substitute made from the template, and swaps the
 * renderer's whole list between the two sets. AddRemap records the pairs in slot order and DoRemap
 * writes one side of them back. Before substitutes go on, FollowWhatIsWorn brings the pairs up to
 * date with the slots.
 */
#include "race/track/respawn/MaterialRemapper.h"

namespace Orvo::Utils {

// Call it while the originals are on, since whatever is worn now is recorded as original. A second
// call for the same renderer replaces its pairs.
void MaterialRemapper::AddRemap(Ref<Renderer> renderer) {
    std::vector<MaterialPair> pairs;
    for (const Asset<Material>& original : renderer->Materials) {
        const Asset<Material> substitute = Clone(m_TemplateMaterial);
        m_Modifier(*substitute, *original, *m_TemplateMaterial);
        pairs.push_back({original, substitute});
    }
    m_MaterialMap[renderer] = std::move(pairs);
}

void MaterialRemapper::DoRemap(bool useSubstitute) {
    for (auto& [renderer, pairs] : m_MaterialMap) {
        if (!renderer)
            continue;
        if (useSubstitute)
            FollowWhatIsWorn(*renderer, pairs);
        renderer->Materials.clear();
        for (const MaterialPair& pair : pairs)
            renderer->Materials.push_back(useSubstitute ? pair.Substitute : pair.Original);
    }
}

void MaterialRemapper::FollowWhatIsWorn(const Renderer& renderer, std::vector<MaterialPair>& pairs) const {
    for (size_t i = 0; i < std::min(pairs.size(), renderer.Materials.size()); ++i) {
        const Asset<Material>& worn = renderer.Materials[i];
        MaterialPair& pair = pairs[i];
        // Without the test against the substitute, a second DoRemap(true) would record the
        // substitute as the original.
        if (!worn || worn == pair.Original || worn == pair.Substitute)
            continue;
        // The substitute is changed in place, so handles from Substitutes() still name the
        // material in use.
        m_Modifier(*pair.Substitute, *worn, *m_TemplateMaterial);
        pair.Original = worn;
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
