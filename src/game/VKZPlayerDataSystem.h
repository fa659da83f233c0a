// The game's player data: the settings, the driver profile and the championships.
#pragma once

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsDataController.h"

namespace Orvo::VKZ {

class VKZPlayerDataSystem final : public PlayerDataSystem {
public:
    enum class SaveDataType { None = 0, Settings = 1, DriverProfile = 2, Championship = 4 };
    friend constexpr SaveDataType operator|(SaveDataType a, SaveDataType b) {
        return static_cast<SaveDataType>(static_cast<int>(a) | static_cast<int>(b));
    }

    static Ref<VKZPlayerDataSystem> Instance() { return PlayerDataSystem::Instance().As<VKZPlayerDataSystem>(); }

    /// Saves the named containers in the order of their flags, up to the first failure.
    Step<SaveDataResult> SaveData(SaveDataType inType);

    // A controller that is not set is neither loaded nor saved.
    Ref<DataController> ChampionshipDataController;
    Ref<DataController> DriverProfileDataController;
    Ref<Velmora::SettingsDataController> SettingsDataController;
    Asset<ObjectIdSettingsVariable> QualitySettingVariable;
    ObjectId FirstInitQualityId; ///< The level that was current when the settings were first created.

private:
    void OnAwake() override;
    void OnPreFirstInitDataControllerData(DataController& dataController) override;
    void OnFirstInitDataControllerData(DataController& dataController) override;

    std::array<std::pair<SaveDataType, Ref<DataController>>, 3> ControllersByFlag() const;
};

} // namespace Orvo::VKZ
