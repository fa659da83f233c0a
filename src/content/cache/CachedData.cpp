#include "content/cache/CachedData.h"

#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/graphics/Graphics.h"

namespace Orvo::Velmora {
namespace {

Step<Asset<Texture>> FetchTexture(std::string path) {
    Log::Info("Fecthing local resource {0}", path);
    const auto read = std::make_shared<std::optional<Files::ReadResult>>();
    Files::ReadAsync(path, [read](Files::ReadResult result) { *read = std::move(result); });
    co_await WaitUntil([read] { return read->has_value(); });

    try {
        if (const Files::ReadResult& file = **read) {
            // Where nothing draws, a downloaded picture is decoded only if something reads its texels, as the
            // content's pictures are: a headless race would otherwise hold every picture of the store decoded.
            if (Graphics::SomethingDraws())
                co_return Texture::Decode(AsText(file.Data));
            co_return Texture::DecodeWhenRead(AsText(file.Data),
                                              [kept = std::string(AsText(file.Data))] { return kept; });
        }
        Log::Info("{0}", (*read)->Error);
    } catch (const std::runtime_error& error) {
        Log::Info("{0}: {1}", path, error.what());
    }
    co_return nullptr;
}

} // namespace

Step<> TextureCachedDataLoadJob::Execute() {
    if (!CachedData->IsLoaded())
        CachedData->Value = co_await FetchTexture(CachedData->GetFilePath());
    if (CachedData->IsLoaded())
        ++CachedData->RefCount;
    LoadCallback(CachedData->IsLoaded());
}

} // namespace Orvo::Velmora
