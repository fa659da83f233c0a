/*
 * Registers one importer for both font file types, which makes a Font asset from a copy of the
 * file's bytes.
 */
#include "platform/ui/text/Font.h"

#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Platform::UI {
namespace {

Asset<DataAsset> ImportFont(std::string_view bytes, const std::string& path) {
    try {
        return MakeAsset<Font>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::runtime_error& error) {
        // A font that fails to load is logged and replaced by a default Font, so the caller still
        // gets an asset.
        Log::Error("{0}: {1}", path, error.what());
        return MakeAsset<Font>();
    }
}

[[maybe_unused]] const bool registered = RegisterImporter(".otf", &ImportFont) && RegisterImporter(".ttf", &ImportFont);

} // namespace

REFLECT(Font, Resource) {}

} // namespace Platform::UI
