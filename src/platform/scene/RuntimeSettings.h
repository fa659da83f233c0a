// What the application tells the frame loop, in one file.
#pragma once

#include "platform/reflect/Asset.h"

#include <string>
#include <vector>

namespace Platform {

class RuntimeSettings final : public DataAsset {
public:
    static constexpr std::string_view Address = "settings/runtime";

    float FixedStep = 0.01f;         ///< Seconds.
    std::vector<std::string> Layers; ///< Names, by index.
    /// Within a phase, components of these classes and their subclasses run in this order, before or after all others.
    /// The rest run in the order in which they were enabled.
    std::vector<std::string> RunFirst;
    std::vector<std::string> RunLast;
};

} // namespace Platform
