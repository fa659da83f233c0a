// The actions with which the boot graph brings up content delivery, in this order.
#pragma once

#include "content/labels/AddressablesSystemSettings.h"
#include "platform/device/ExpansionFile.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

/// Installs the game's resource providers, in place of the standard catalog provider and of those of an earlier boot.
class PreinitializeAddressablesFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<AddressablesSystemSettings> AddressablesSettings;
};

} // namespace Orvo::VKZ

namespace Orvo::Velmora {

class InitAddressablesFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Initialize()); }

    FsmEvent OnSucceeded;
    FsmEvent OnFailed;

private:
    Step<> Initialize();
};

class CacheSystemInitializeFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Initialize()); }

private:
    Step<> Initialize();
};

class ObbSettings final : public DataAsset {
public:
    std::string Key; ///< For the store's downloader. Never logged.
};

/// Finishes once the expansion file is on the device, or at once where there can be none.
class ObbDownloadFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<ObbSettings> Settings;

private:
    Step<> Run();
    Step<> EnsureExpansionFile();

    Ref<ExpansionFileDownloader> m_obbDownloader;
};

} // namespace Orvo::Velmora
