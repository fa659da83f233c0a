// Binary glTF files of named meshes, a primitive for each sub-mesh. Nodes and materials in a file are ignored.
//
// A file is right-handed, with counter-clockwise fronts, texture coordinates from the top and linear colours. Both
// functions convert (x is mirrored), so a model looks the same here and in any other program.
#pragma once

#include "platform/graphics/MeshData.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

struct NamedMesh {
    std::string Name;
    MeshData Data;
};

std::string EncodeGlb(std::span<const NamedMesh> meshes);
/// Throws std::runtime_error for a damaged file.
std::vector<NamedMesh> DecodeGlb(std::string_view bytes);
/// The same, handing each mesh over in the file's order as soon as it is read, so that a caller which keeps less than
/// the whole of them never holds them all at once. A damaged file may throw after some were handed over.
void DecodeGlb(std::string_view bytes, const std::function<void(NamedMesh)>& take);

} // namespace Platform
