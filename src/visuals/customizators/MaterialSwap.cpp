/*
 * Trims material names down to a base name and swaps a renderer's materials in place, skipping
 * empty slots and those for which the callback answers nothing.
 */
#include "visuals/customizators/MaterialSwap.h"

namespace Orvo::Velmora {

std::string_view BaseName(const Material& material) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    std::string_view name = material.AssetName();
    name = name.substr(0, name.find('('));
    // In a blank name nothing is found; the minimum then removes it whole, and npos + 1 wraps to 0
    // below, giving an empty view.
    name.remove_prefix(std::min(name.find_first_not_of(Blanks), name.size()));
    return name.substr(0, name.find_last_not_of(Blanks) + 1);
}

bool SwapMaterials(Renderer& renderer,
                   const std::function<std::optional<Asset<Material>>(std::string_view baseName)>& replacementFor) {
    bool changed = false;
    for (Asset<Material>& slot : renderer.Materials) {
        if (const auto replacement = slot ? replacementFor(BaseName(*slot)) : std::nullopt) {
            slot = *replacement;
            changed = true;
        }
    }
    return changed;
}

} // namespace Orvo::Velmora
