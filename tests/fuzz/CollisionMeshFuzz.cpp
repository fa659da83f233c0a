// Any bytes as a collision mesh: they are refused and leave nothing, or give no more than the file can hold.
#include "platform/device/Log.h"
#include "race/track/import/OldCollisionMesh.h"

#include <cstdlib>

using namespace Platform;
using namespace Orvo::Velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Log::Capture silence([](Log::Level, std::string_view) {});
    OldCollisionMesh mesh;
    mesh.BinaryAsset = MakeAsset<TextAsset>(std::string(data, data + size));
    const bool loaded = mesh.Load();

    const size_t bytesKept = mesh.GetVertexes().size() * sizeof(OldCollisionVertex) +
                             mesh.GetTriangles().size() / 3 * sizeof(OldCollisionTriangle) +
                             mesh.mAdjacency.size() * sizeof(uint16_t);
    if (bytesKept > (loaded ? size : 0))
        std::abort();
    return 0;
}
