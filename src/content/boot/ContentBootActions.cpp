/*
 * Carries out the boot graph's steps for content delivery. The first action swaps the resource
 * providers within OnEnter; the others start a step that may span frames and call Finish when its
 * work has ended. Only the addressables action picks between two events by its outcome, while the
 * rest finish the same way whatever happened.
 */
#include "content/boot/ContentBootActions.h"

#include "content/cache/CacheSystem.h"
#include "content/labels/AddressablesSystem.h"
#include "content/secure/ResourceProviderManagers.h"
#include "platform/assets/delivery/ResourceManager.h"

namespace Orvo::VKZ {

REFLECT(PreinitializeAddressablesFsmAction, FsmAction) {
    FIELD(AddressablesSettings);
}

void PreinitializeAddressablesFsmAction::OnEnter() {
    const auto& managers = AddressablesSettings->ResourceProviderManagers;
    std::vector<std::shared_ptr<ResourceProvider>>& providers = Resources().Providers;
    // Drops providers whose exact type a manager makes, so entering this action twice leaves one
    // set of them instead of two.
    std::erase_if(providers, [&](const std::shared_ptr<ResourceProvider>& provider) {
        const ResourceProvider& installed = *provider;
        const auto makesIt = [&](const auto& manager) { return manager->GetCustomProviderType() == typeid(installed); };
        return installed.IsExactly<JsonAssetProvider>() || std::ranges::any_of(managers, makesIt);
    });
    for (const auto& manager : managers) {
        // A manager may answer with no provider, which must not enter the list: the loop above
        // dereferences each element.
        if (std::shared_ptr<ResourceProvider> provider = manager->Create(*AddressablesSettings))
            providers.push_back(std::move(provider));
    }
    Finish();
}

} // namespace Orvo::VKZ

namespace Orvo::Velmora {

REFLECT(InitAddressablesFSMAction, FsmAction) {
    FIELD(OnSucceeded);
    FIELD(OnFailed);
}

Step<> InitAddressablesFSMAction::Initialize() {
    const Ref<AddressablesSystem> system = AddressablesSystem::Instance();
    co_await system->Init();
    Finish(system->InitResult().IsSuccess() ? OnSucceeded : OnFailed);
}

REFLECT(CacheSystemInitializeFSMAction, FsmAction) {}

Step<> CacheSystemInitializeFSMAction::Initialize() {
    co_await CacheSystem::Instance()->Init();
    Finish();
}

REFLECT(ObbSettings, DataAsset) {
    FIELD(Key);
}

REFLECT(ObbDownloadFSMAction, FsmAction) {
    FIELD(Settings);
}

void ObbDownloadFSMAction::OnEnter() {
    m_obbDownloader = Runtime::Find<ExpansionFileDownloader>();
    StartStep(Run());
}

Step<> ObbDownloadFSMAction::Run() {
    co_await EnsureExpansionFile();
    Finish();
}

// A missing downloader or storage folder is only logged, so Run still reaches Finish and the graph
// moves on.
Step<> ObbDownloadFSMAction::EnsureExpansionFile() {
    if (!m_obbDownloader) {
        Log::Error("Obb Downloader not available");
        co_return;
    }
    m_obbDownloader->Configure(Settings->Key);
    if (m_obbDownloader->Folder().empty()) {
        Log::Error("External storage is not available!");
    } else if (const std::string path = m_obbDownloader->MainFilePath(); !path.empty()) {
        Log::Info("No obb download needed. MainPath = {0}", path);
    } else {
        Log::Info("Starting obb download.");
        m_obbDownloader->Fetch();
        // The wait ends by the same test that decides above whether a download is needed.
        co_await WaitWhile([this] { return m_obbDownloader->MainFilePath().empty(); });
    }
}

} // namespace Orvo::Velmora
