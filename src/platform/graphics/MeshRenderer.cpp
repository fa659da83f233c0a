/*
 * Makes the mesh of the renderer known to reflection.
 */
#include "platform/graphics/MeshRenderer.h"

namespace Platform {

REFLECT(MeshRenderer, Renderer) {
    FIELD(Mesh);
}

} // namespace Platform
