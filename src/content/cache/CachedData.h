// A file of the cache, what it becomes in memory, and the jobs that bring it there.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/Step.h"

#include <functional>

namespace Orvo::Velmora {

class ICachedData {
public:
    virtual ~ICachedData() = default;

    virtual const std::string& GetFilePath() const = 0;
    virtual bool IsLoaded() const = 0;
};

template<class T>
class CachedData final : public ICachedData {
public:
    explicit CachedData(std::string file) : HashedFilePath(std::move(file)) {}

    const std::string& GetFilePath() const override { return HashedFilePath; }
    bool IsLoaded() const override { return static_cast<bool>(Value); }

    std::string HashedFilePath;
    Asset<T> Value;        ///< Once loaded, it stays.
    uint32_t RefCount = 0; ///< How often it has been handed out.
};

using TextureCachedData = CachedData<Texture>;

class CachedDataJob {
public:
    virtual ~CachedDataJob() = default;

    virtual Step<> Execute() = 0;
};

struct CachedDataJobs {
    std::vector<std::unique_ptr<CachedDataJob>> Jobs;
};

class TextureCachedDataLoadJob final : public CachedDataJob {
public:
    TextureCachedDataLoadJob(std::shared_ptr<TextureCachedData> data, std::function<void(bool loaded)> callback)
        : CachedData(std::move(data)), LoadCallback(std::move(callback)) {}

    Step<> Execute() override;

private:
    std::shared_ptr<TextureCachedData> CachedData;
    std::function<void(bool loaded)> LoadCallback;
};

} // namespace Orvo::Velmora
