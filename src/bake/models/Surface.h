// A smooth sheet, given as a function of two parameters, and the ways in which a design may describe one.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/reflect/DataNode.h"

#include <functional>

namespace Orvo::Bake {

/// Designs are written in centimetres; everything read from them is in metres.
inline constexpr float Centimetre = 0.01f;

struct Surface {
    /// One parameter runs from 0 to `Spans`. The sheet may have a sharp edge at a whole value.
    struct Direction {
        int Spans = 1;
        bool IsClosed = false;
        std::vector<int> Creases;
    };

    Direction Around;
    Direction Along;
    std::function<Vec3(float around, float along)> At;
};

/// Reads a part's `Shell`, `Tube`, `Lathe` or `Blob`, with their options; docs/models.md has the forms.
Surface ReadSurface(const DataNode& part);

/// A list of three lengths.
Vec3 ReadPoint(const DataNode& node);

} // namespace Orvo::Bake
