/*
 * Translates layers and masks to and from their names in data. A name's position in one shared
 * table is its index, so SetNames must come before any data that names layers is read.
 */
#include "platform/scene/Layers.h"

#include "platform/reflect/DataNode.h"

#include <algorithm>

namespace Platform {
namespace {

std::vector<std::string> layerNames;

} // namespace

void Layers::SetNames(std::vector<std::string> names) {
    // A mask has one bit for each index from 0 to 31.
    if (names.size() > Layer::Count)
        throw DataError("there can be no more than 32 layers");
    layerNames = std::move(names);
}

int Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(layerNames, name);
    return found == layerNames.end() ? -1 : static_cast<int>(found - layerNames.begin());
}

std::string_view Layers::NameOf(int layer) {
    // The view points into the table and lasts only until the next SetNames.
    return layer >= 0 && layer < std::ssize(layerNames) ? layerNames[layer] : std::string_view();
}

void ReadValue(Layer& layer, const DataNode& node, ReadContext&) {
    layer = Layers::Find(node.AsText());
    if (layer < 0)
        node.Fail("unknown layer '" + node.AsText() + "'");
}

void ReadValue(LayerMask& mask, const DataNode& node, ReadContext& context) {
    if (node.IsMap()) {
        node.ExpectKeys({"except"});
        ReadValue(mask, node.At("except"), context);
        // Layers without a name are included too: excepting layer 1 gives 0xFFFFFFFD.
        mask = ~mask.Bits;
    } else if (node.IsScalar() && node.AsText() == "all") {
        // Only a lone `all` is special; inside a list it is looked up as a layer's name.
        mask = LayerMask::All();
    } else {
        mask = {};
        for (const DataNode& name : node.IsScalar() ? std::span(&node, 1) : node.Items()) {
            Layer layer;
            ReadValue(layer, name, context);
            mask.Bits |= LayerMask::Of(layer);
        }
    }
}

DataNode WriteValue(const Layer& layer) {
    return Layers::NameOf(layer);
}

DataNode WriteValue(const LayerMask& mask) {
    DataNode names = DataNode::List();
    // Bits without a name are not written.
    for (int layer = 0; layer < std::ssize(layerNames); ++layer)
        if (mask.Contains(layer))
            names.Append(layerNames[layer]);
    return names;
}

} // namespace Platform
