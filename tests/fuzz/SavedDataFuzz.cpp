// Any bytes as saved data: they are refused, or they give a container that survives being saved and read again.
#include "core/serialization/BinarySerializer.h"
#include "core/serialization/SavedClass.h"
#include "core/settings/SettingsData.h"
#include "platform/device/Log.h"

#include <cstdlib>

namespace Orvo::Velmora {
namespace {

/// A recursive class with every kind of member, which reaches more of the reader than the game's containers do.
struct Tree {
    std::optional<std::string> Label;
    double Weight = 0.0;
    std::optional<std::vector<ObjectId>> Tags;
    std::vector<std::vector<float>> Table;
    std::vector<std::shared_ptr<Tree>> Children;
    std::shared_ptr<Tree> Favourite;
    std::shared_ptr<SettingsData> Settings;
};

SAVED_CLASS(Tree, "Tree") {
    SAVED(Label);
    SAVED(Weight);
    SAVED(Tags);
    SAVED(Table);
    SAVED(Children);
    SAVED(Favourite);
    SAVED(Settings);
}

Bytes Sample() {
    const ObjectId id("easy");
    Tree root{.Label = "root", .Tags = {{id, nullptr, id}}, .Table = {{1.0f}, {}}};
    root.Favourite = std::make_shared<Tree>();
    root.Children = {root.Favourite, nullptr, std::make_shared<Tree>()};
    root.Settings = std::make_shared<SettingsData>();
    root.Settings->VariablesValues = {{ObjectId("A"), {true, 2, 0.5f}}, {ObjectId("B"), {id, {}, id, true}}};
    return BinarySerializer<Tree>().Serialize(&root).value();
}

template<class T>
void ReadAs(ByteView stream) {
    const BinarySerializer<T> serializer;
    const std::shared_ptr<T> first = serializer.Deserialize(stream);
    if (!first)
        return;
    const std::optional<Bytes> saved = serializer.Serialize(first.get());
    if (!saved || serializer.Serialize(serializer.Deserialize(*saved).get()) != saved)
        std::abort();
}

} // namespace
} // namespace Orvo::Velmora

using namespace Orvo::Velmora;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Starts again from a sound stream now and then, so that no corpus of binary files has to be kept.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const Platform::Bytes sample = Sample();
    if (seed % 64 == 0 && sample.size() <= maxSize) {
        std::ranges::copy(sample, data);
        size = sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Platform::Log::Capture silence([](Platform::Log::Level, std::string_view) {});
    ReadAs<Tree>({data, size});
    ReadAs<SettingsData>({data, size});
    return 0;
}
