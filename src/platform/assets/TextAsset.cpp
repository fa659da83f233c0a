/*
 * Wraps a file's bytes, unparsed, in a TextAsset; one import function serves all three extensions
 * and is registered as a side effect of initialising a constant, so the constant itself is never
 * read.
 */
#include "platform/assets/TextAsset.h"

#include "platform/assets/AssetStore.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(TextAsset, Resource) {
    FIELD(Contents);
}

namespace {

Asset<DataAsset> ImportText(std::string_view bytes, const std::string& /*path*/) {
    return MakeAsset<TextAsset>(std::string(bytes));
}

[[maybe_unused]] const bool registered = RegisterImporter(".txt", &ImportText) &&
                                         RegisterImporter(".json", &ImportText) &&
                                         RegisterImporter(".bin", &ImportText);

} // namespace
} // namespace Platform
