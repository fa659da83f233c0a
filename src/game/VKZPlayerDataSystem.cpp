/*
 * Ties three data controllers to save flags, so that one mask picks what is saved. It also carries
 * the quality level over the first creation of the settings: the hook before it notes an id, and
 * the hook after it writes that id into the container.
 */
#include "game/VKZPlayerDataSystem.h"

#include "visuals/quality/QualitySystem.h"

namespace Orvo::VKZ {

REFLECT(VKZPlayerDataSystem, PlayerDataSystem) {
    FIELD(ChampionshipDataController);
    FIELD(DriverProfileDataController);
    FIELD(SettingsDataController);
    FIELD(QualitySettingVariable);
}

// The order here is the order of saving and of registration.
auto VKZPlayerDataSystem::ControllersByFlag() const -> std::array<std::pair<SaveDataType, Ref<DataController>>, 3> {
    return {{{SaveDataType::Settings, SettingsDataController},
             {SaveDataType::DriverProfile, DriverProfileDataController},
             {SaveDataType::Championship, ChampionshipDataController}}};
}

void VKZPlayerDataSystem::OnAwake() {
    for (const auto& [flag, controller] : ControllersByFlag())
        if (controller)
            Controllers.push_back(controller);
}

void VKZPlayerDataSystem::OnPreFirstInitDataControllerData(DataController& dataController) {
    if (SettingsDataController.Get() != &dataController)
        return;
    const Ref<QualitySystem> quality = QualitySystem::Instance();
    const Asset<DBQualitySettings> level = quality ? quality->CurrentQualitySettings() : nullptr;
    // Without a quality system or a current level, the variable's default is used.
    FirstInitQualityId = (level ? level->Id : QualitySettingVariable->DefaultValue).Duplicate();
}

void VKZPlayerDataSystem::OnFirstInitDataControllerData(DataController& dataController) {
    if (SettingsDataController.Get() == &dataController)
        SettingsDataController->Container()->SetValue(QualitySettingVariable, FirstInitQualityId);
}

Step<PlayerDataSystem::SaveDataResult> VKZPlayerDataSystem::SaveData(SaveDataType inType) {
    if (inType == SaveDataType::None)
        co_return SaveDataResult::Failure({Error::Codes::InvalidArgument});

    for (const auto& [flag, controller] : ControllersByFlag()) {
        // Adding a flag leaves the mask unchanged only if it was already in it: for 5, flag 1
        // gives 5 and is saved, flag 2 gives 7 and is skipped.
        if (!controller || (inType | flag) != inType)
            continue;
        if (SaveDataResult result = co_await SaveDataControllerData(controller); result.Error)
            co_return result;
    }
    // Also reached when a requested controller is not set, which counts as success.
    co_return SaveDataResult();
}

} // namespace Orvo::VKZ
