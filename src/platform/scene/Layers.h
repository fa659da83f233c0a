// The 32 layers that sort scene objects for cameras and physics. Data names them (settings/runtime.yaml).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class DataNode;
class ReadContext;

/// A layer's index, written in data as its name.
struct Layer {
    static constexpr int Count = 32;

    constexpr Layer(int index = 0) : Index(index) {}
    constexpr operator int() const { return Index; }

    int Index;
};

/// A set of layers, written in data as a list of names, `all`, or `{except: [names]}`.
struct LayerMask {
    constexpr LayerMask(uint32_t bits = 0) : Bits(bits) {}
    static constexpr LayerMask All() { return ~0u; }
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < Layer::Count ? 1u << layer : 0u; }

    constexpr bool Contains(int layer) const { return (Bits & Of(layer)) != 0; }
    constexpr operator uint32_t() const { return Bits; }

    uint32_t Bits;
};

namespace Layers {

void SetNames(std::vector<std::string> names);
/// -1 when there is no such layer.
int Find(std::string_view name);
std::string_view NameOf(int layer);
/// Empty when there is no such layer.
inline LayerMask Mask(std::string_view name) {
    return LayerMask::Of(Find(name));
}

} // namespace Layers

void ReadValue(Layer& layer, const DataNode& node, ReadContext& context);
void ReadValue(LayerMask& mask, const DataNode& node, ReadContext& context);
DataNode WriteValue(const Layer& layer);
DataNode WriteValue(const LayerMask& mask);

} // namespace Platform
