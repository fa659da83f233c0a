// Turns a terrain's painted trees into scene objects under this one, so that they can be dressed and placed by hand.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Terrain.h"

namespace Orvo::Velmora {

class TreeTransformsExporter final : public Component {
public:
    /// Trims TreePrefix of surrounding white space, as every edit of it does.
    void OnLoaded() override;
    void SetTreePrefix(std::string_view prefix);

    /// An object for each tree, named "prefix index", at its place and turned as it is. Its scale is not carried.
    void Export();
    /// Destroys every child at once.
    void ClearTrees();

    Ref<Platform::Terrain> Terrain;
    std::string TreePrefix;
};

} // namespace Orvo::Velmora
