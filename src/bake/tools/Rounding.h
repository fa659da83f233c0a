// Numbers for generated YAML, cut to the digits that matter so that the files stay short and readable.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>

namespace Orvo::Bake {

inline DataNode Rounded(float value, int decimals = 2) {
    return DataNode::Plain(fmt::format("{:.{}f}", value, decimals));
}

inline DataNode Rounded(Vec3 value) {
    return DataNode::List({Rounded(value.x), Rounded(value.y), Rounded(value.z)});
}

} // namespace Orvo::Bake
