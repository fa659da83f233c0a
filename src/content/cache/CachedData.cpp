#include "content/cache/CachedData.h"

#include "platform/device/Files.h"
#include "platform/device/Log.h"

namespace Orvo::Velmora {
namespace {

Step<Asset<Texture>> FetchTexture(std::string path) {
    Log::Info("Fecthing local resource {0}", path);
    const auto read = std::make_shared<std::optional<Files::ReadResult>>();
    Files::ReadAsync(path, [read](Files::ReadResult result) { *read = std::move(result); });
    co_await WaitUntil([read] { return read->has_value(); });

    try {
        if (const Files::ReadResult& file = **read)
            co_return Texture::Decode(AsText(file.Data));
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
