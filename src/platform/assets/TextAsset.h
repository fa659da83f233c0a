// A ".txt", ".json" or ".bin" file as it is, for code that parses it by itself.
#pragma once

#include "platform/reflect/Asset.h"

namespace Platform {

class TextAsset final : public Resource {
public:
    explicit TextAsset(std::string contents = {}) : Contents(std::move(contents)) {}

    std::string Contents;
};

} // namespace Platform
