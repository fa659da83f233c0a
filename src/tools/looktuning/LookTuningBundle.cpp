#include "tools/looktuning/LookTuningBundle.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/Bundle.h"

namespace Orvo::VKZ {
namespace {

/// Main thread only, like the tool's commands.
std::vector<std::weak_ptr<LookTuningBundle>>& Fetched() {
    static std::vector<std::weak_ptr<LookTuningBundle>> bundles;
    return bundles;
}

} // namespace

std::shared_ptr<LookTuningBundle> LookTuningBundle::FromBytes(std::string url, std::string bytes) {
    std::shared_ptr<LookTuningBundle> bundle(new LookTuningBundle());
    bundle->m_url = std::move(url);
    bundle->m_bundle = Bundle::FromBytes(bundle->m_url, std::move(bytes));
    bundle->m_store = std::make_unique<AssetStore>();
    for (const std::shared_ptr<ContentSource>& source : Assets().Sources())
        bundle->m_store->Mount(source);
    bundle->m_store->Mount(bundle->m_bundle);
    std::erase_if(Fetched(), [](const auto& weak) { return weak.expired(); });
    Fetched().push_back(bundle);
    return bundle;
}

LookTuningBundle::~LookTuningBundle() {
    Unload();
}

std::vector<std::string> LookTuningBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!m_bundle)
        return names;
    for (const std::string& file : m_bundle->List())
        if (IsAssetFile(file))
            names.push_back(file.ends_with(".yaml") ? file.substr(0, file.size() - 5) : file);
    std::ranges::sort(names);
    return names;
}

std::vector<Asset<DataAsset>> LookTuningBundle::LoadAllAssets() {
    std::vector<Asset<DataAsset>> assets;
    if (!m_store)
        return assets;
    for (const std::string& name : GetAllAssetNames())
        assets.push_back(m_store->Load(name));
    return assets;
}

void LookTuningBundle::UnloadAllFetched() {
    for (const std::weak_ptr<LookTuningBundle>& weak : std::exchange(Fetched(), {}))
        if (const std::shared_ptr<LookTuningBundle> bundle = weak.lock())
            bundle->Unload();
}

void LookTuningBundle::Unload() {
    m_store.reset();
    m_bundle.reset();
}

} // namespace Orvo::VKZ
