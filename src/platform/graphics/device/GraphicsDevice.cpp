/*
 * Looks a shader value up through the layers in order, skipping null ones; null if none has it.
 */
#include "platform/graphics/device/GraphicsDevice.h"

namespace Platform {

const ShaderValues::Value* ValueLayers::Find(ShaderId name) const {
    for (const ShaderValues* layer : Layers)
        if (const ShaderValues::Value* value = layer ? layer->Find(name) : nullptr)
            return value;
    return nullptr;
}

} // namespace Platform
