// Replacing a renderer's materials by name, which both kinds of customizator do.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Renderer.h"

namespace Orvo::Velmora {

/// The name up to its first "(", trimmed, so that a copy called "Paint (Clone)" still counts as "Paint".
std::string_view BaseName(const Material& material);

/// Offers each material's base name to `replacementFor`, and gives the slot what that answers, if anything.
/// True when a slot was replaced.
bool SwapMaterials(Renderer& renderer,
                   const std::function<std::optional<Asset<Material>>(std::string_view baseName)>& replacementFor);

} // namespace Orvo::Velmora
