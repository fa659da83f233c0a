/*
 * Registers the transformer list as a field, so that data can supply it.
 */
#include "core/io/IOSystem.h"

#include "core/io/BufferTransformers.h"

namespace Orvo::Velmora {

REFLECT(IOSystem, BaseSystem<IOSystem>) {
    FIELD(bufferTransformers);
}

} // namespace Orvo::Velmora
