// Decides how good the game looks. At boot it picks the level that suits the device; from the first scene on, the
// player's setting holds. Each level goes to the render pipeline and to every registered QualityController.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/BaseSystem.h"
#include "core/settings/SettingsVariable.h"
#include "visuals/quality/DBDeviceInfo.h"
#include "visuals/quality/QualityScoreContributors.h"

namespace Platform {
class PipelineSettings;
}

namespace Orvo::Velmora {

/// A component that follows the quality level. It registers as it starts, and leaves as it is destroyed.
class QualityController : public Component {
public:
    void OnStart() override;
    void OnDestroy() override;
    /// Must not register or unregister a controller.
    virtual void SetQuality(const DBQualitySettings& level) = 0;

    /// The system's controller of that class; none without a system.
    template<class T>
    static Ref<T> GetQualityController();

private:
    bool m_started = false;
};

/// A set-up of the render pipeline, which quality levels name.
struct EngineQualityLevel {
    std::string Name;
    Asset<PipelineSettings> Pipeline;
};

class QualitySystem final : public BaseSystem<QualitySystem> {
public:
    QualitySystem();

    Step<> Init() override;
    void OnDestroy() override;

    // None before Init.
    const Asset<DBDeviceInfo>& CurrentDeviceInfo() const { return m_CurrentDeviceInfo; }
    const Asset<DBQualitySettings>& CurrentQualitySettings() const { return m_CurrentQualitySetting; }
    /// Applies nothing.
    void SetCurrentQualitySettings(Asset<DBQualitySettings> level) { m_CurrentQualitySetting = std::move(level); }

    /// The table's record of this device, or none.
    Asset<DBDeviceInfo> TryDetectCurrentDevice() const;
    /// The same, or else a new record with the hardware score.
    Asset<DBDeviceInfo> DetectCurrentDevice() const;
    /// 0..1
    float GetSystemScore() const;
    Asset<DBQualitySettings> GetQualitySettingByDeviceInfo(const Asset<DBDeviceInfo>& device) const;
    /// For a debug view.
    static std::string GetSystemInfo();

    /// Does nothing for none, or for the current level.
    void ApplyQualitySetting(Asset<DBQualitySettings> level) { InternalApplyQualitySetting(std::move(level), false); }
    void InitOverrides(const DBQualitySettings& level);

    void RegisterQualityController(Ref<QualityController> controller);
    void UnregisterQualityController(Ref<QualityController> controller);
    /// The first that was registered, or none.
    template<class T>
    Ref<T> GetQualityController() const {
        for (const Ref<QualityController>& controller : m_Controllers) {
            if (const Ref<T> match = controller.As<T>())
                return match;
        }
        return nullptr;
    }

    void SetScoreContributorsEvenlyWeighted();
    /// Cuts the weights, the last ones first, until they sum to no more than 1.
    void BalanceScoreContributorsWeights();

    std::vector<EngineQualityLevel> EngineQualityLevels;
    Asset<DBQualitySettingTable> QualitySettingsTable;
    Asset<DBQualitySettingsBindingTable> BindingTable;
    Asset<DBDeviceInfoTable> DeviceInfoTable;
    std::vector<ScoreContributorData> QualityScoreContributors;
    std::vector<Asset<DBQualitySettings>> m_NonHighQualitySettings; ///< A choice by score replaces these...
    Asset<DBQualitySettings> m_HighQualitySettings;                 ///< ...with this.
    Asset<ObjectIdSettingsVariable> settingVariable;
    Asset<GameEvent> QualitySettingsChangedEvent;

    // For debugging: while OverrideActive is set, the controllers take these in place of the level's.
    bool OverrideActive = false;
    bool BloomActive = false;
    bool ColorGradingActive = false;
    bool BlurActive = false;
    bool AntiAliasActive = false;
    int FPSOverride = 0; ///< 0 for none.
    RenderResolutionSettings OverrideResolutionScaleSettings;
    VehicleReflectionSettings OverrideVehicleReflectionSettings;

    Signal<Ref<QualityController>> OnAddQualityController;
    Signal<Ref<QualityController>> OnRemoveQualityController;

private:
    void OnAwake() override;
    void OnQualitySettingsChangedEvent();
    Step<> OnTravelComplete();

    /// None until the settings are loaded, and for an id that the table lacks.
    Asset<DBQualitySettings> PlayersLevel() const;
    void InternalApplyQualitySetting(Asset<DBQualitySettings> level, bool forced);
    void ApplyEngineQualitySetting(std::string_view levelName) const;

    Asset<DBDeviceInfo> m_CurrentDeviceInfo;
    Asset<DBQualitySettings> m_CurrentQualitySetting;
    std::vector<Ref<QualityController>> m_Controllers;
    bool m_awaitsPlayersLevel = false;
};

template<class T>
Ref<T> QualityController::GetQualityController() {
    const Ref<QualitySystem> system = QualitySystem::Instance();
    return system ? system->GetQualityController<T>() : nullptr;
}

} // namespace Orvo::Velmora
