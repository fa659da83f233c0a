/*
 * Chains the two layers: GraphWriter turns an object into a graph that Nrbf::Write encodes, and
 * Nrbf::Read decodes a graph that GraphReader pours into an object. A FormatError from either
 * layer ends as a log entry and a failure result; other exceptions pass through.
 */
#include "core/serialization/BinarySerializer.h"

#include "platform/device/Log.h"

namespace Orvo::Velmora {

std::optional<Bytes> SerializeGraph(const std::type_info& rootClass, const void* root) {
    try {
        GraphWriter writer;
        writer.AddRecord(SavedClass::Get(rootClass), root);
        return Nrbf::Write(std::move(writer).Finish());
    } catch (const Nrbf::FormatError& error) {
        Log::Error("{0}\nwhile writing saved data", error.what());
        return std::nullopt;
    }
}

bool DeserializeGraph(ByteView stream, const std::type_info& rootClass, void* root) {
    try {
        const Nrbf::Graph graph = Nrbf::Read(stream);
        GraphReader(graph, stream.size()).Fill(SavedClass::Get(rootClass), root, graph.Root);
        return true;
    } catch (const Nrbf::FormatError& error) {
        Log::Error("{0}\nwhile reading saved data", error.what());
        return false;
    }
}

} // namespace Orvo::Velmora
