// Any bytes as a model, an image and a shader: each is either refused with an error or safe to draw.

#include "platform/graphics/Glb.h"
#include "platform/graphics/Shader.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (bytes.starts_with("glTF")) {
            for (const NamedMesh& mesh : DecodeGlb(bytes))
                MeshData().Append(mesh.Data); // Throws, uncaught, for an index that names no vertex.
        } else if (bytes.starts_with('#')) {
            Shader::Parse(bytes, "fuzz");
        } else {
            DecodeImage(bytes);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
