// Any bytes as a catalog: they are refused, or they give one that can be searched and that survives being written.
#include "platform/assets/delivery/ContentError.h"
#include "platform/assets/delivery/ResourceLocator.h"

#include <cstdlib>

using namespace Platform;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Starts again from a sound catalog now and then, so that no corpus has to be kept.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const std::string sample =
        ContentCatalog{"c", {{{"b", "h", 1, 2}, "id", "p", {"l"}, {"a/b.yaml"}}}, {{"c", "h", "p"}}}.ToJson();
    if (seed % 16 == 0 && sample.size() <= maxSize) {
        std::ranges::copy(sample, data);
        size = sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<ResourceLocator> locator;
    try {
        locator.emplace(ContentCatalog::FromJson({reinterpret_cast<const char*>(data), size}));
    } catch (const ContentError&) {
        return 0;
    }
    locator->Locate("a/b[c]");
    if (ContentCatalog::FromJson(locator->Catalog().ToJson()).Hash() != locator->Catalog().Hash())
        std::abort();
    return 0;
}
