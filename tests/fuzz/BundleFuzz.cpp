// Any bytes as a bundle: they are refused, or each file in them is read or refused.
#include "platform/assets/delivery/Bundle.h"
#include "platform/assets/delivery/ContentError.h"
#include "platform/reflect/DataNode.h"

using namespace Platform;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Starts again from a sound bundle now and then, so that no corpus of binary files has to be kept.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const std::string sample = Bundle::Pack({{"a/b.yaml", "name: B"}, {"a/empty.png", ""}});
    if (seed % 16 == 0 && sample.size() <= maxSize) {
        std::ranges::copy(sample, data);
        size = sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const std::shared_ptr<Bundle> bundle = Bundle::FromBytes("fuzzed", std::string(data, data + size));
        for (const std::string& path : bundle->List())
            bundle->Read(path);
    } catch (const ContentError&) {
    } catch (const DataError&) {
    }
    return 0;
}
