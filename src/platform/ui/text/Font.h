// A font file (.otf or .ttf) as an asset.
#pragma once

#include "platform/reflect/Asset.h"
#include "platform/ui/text/Typeface.h"

namespace Platform::UI {

class Font final : public Resource {
public:
    /// The placeholder, which shows boxes.
    Font() = default;
    explicit Font(std::vector<uint8_t> file) : Face(std::move(file)) {}

    const Typeface Face;
};

} // namespace Platform::UI
