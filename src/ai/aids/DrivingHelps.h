// The four aids that the player chooses in the settings. Each passes its setting on to what does the work, the bike's
// physics or an input modifier, at once and on every change. On the simulative difficulty all are off.
#pragma once

#include "ai/aids/AutoSteerHandlebarInputModifier.h"
#include "ai/aids/AutobrakeHandlebarInputModifier.h"
#include "db/VKZOptionRecords.h"
#include "vehicle/aids/DrivingHelpControllers.h"

namespace Orvo::VKZ {

template<class Variable>
class SettingDrivenHelp : public BaseExplicitDrivingHelpBehaviour {
public:
    REFLECT_INSIDE(SettingDrivenHelp, BaseExplicitDrivingHelpBehaviour) {
        FIELD(setting);
        FIELD(difficultySetting);
        FIELD(simulativeDifficulty);
    }

    void Initialize(Ref<Vehicle> vehicle) final {
        BaseExplicitDrivingHelpBehaviour::Initialize(vehicle);
        FindTarget();
        ApplySetting();
        Uninitialize();
        m_SettingChangedEvent->Register(this, &SettingDrivenHelp::ApplySetting);
    }
    void Uninitialize() final { m_SettingChangedEvent->Unregister(this, &SettingDrivenHelp::ApplySetting); }

    Asset<Variable> setting;
    Asset<ObjectIdSettingsVariable> difficultySetting;
    Asset<VKZDBDifficulty> simulativeDifficulty;

protected:
    using Value = typename Variable::Value;

    virtual void FindTarget() = 0;
    virtual void Apply(Value value) = 0;

    void ApplySetting() {
        const bool simulative = settings->GetValue(difficultySetting) == simulativeDifficulty->Id;
        Apply(simulative ? Value() : settings->GetValue(setting));
    }
};

class TCSExplicitDrivingHelpBehaviour final : public SettingDrivenHelp<IntSettingsVariable> {
    void FindTarget() override { ibiscoBike = m_Vehicle->GetComponent<Brightwhirl::Ibisco::BikeController>(); }
    void Apply(int level) override { ibiscoBike->setTCSAidLevel(level); }

    Ref<Brightwhirl::Ibisco::BikeController> ibiscoBike;
};

class CorneringExplicitDrivingHelpBehaviour final : public SettingDrivenHelp<BoolSettingsVariable> {
    void FindTarget() override { ibiscoBike = m_Vehicle->GetComponent<Brightwhirl::Ibisco::BikeController>(); }
    void Apply(bool on) override { ibiscoBike->BrakeHelp = on; }

    Ref<Brightwhirl::Ibisco::BikeController> ibiscoBike;
};

class AutoSteerExplicitDrivingHelpBehaviour final : public SettingDrivenHelp<BoolSettingsVariable> {
public:
    void SetAutoSteerParamsFromSettings() { ApplySetting(); }
    /// Until the setting is next applied.
    void OverrideHelp(bool on) { Push(on ? OnAutosteerParams : OffAutosteerParams); }
    void DebugToggleAutosteer() { Apply(m_CurrentAutosteerParameters != OnAutosteerParams); }

    AutoSteerParameters OffAutosteerParams;
    AutoSteerParameters OnAutosteerParams;

private:
    void FindTarget() override;
    void Apply(bool on) override;
    void Push(const AutoSteerParameters& parameters);

    AutoSteerParameters m_CurrentAutosteerParameters;
    Ref<AutoSteerHandlebarInputModifier> m_AutoSteerInputModifier;
};

/// What one value of the auto-brake setting means. Overspeeds are shares of the target speed.
struct AutobrakeSettingsConfigPair {
    int SettingValue = 0;
    float AutobrakeRatio = 0.0f;          ///< The most brake that is added.
    float MinSpeedDeltaNormalized = 0.0f; ///< The brake grows from nothing at this overspeed,
    float MaxSpeedDeltaNormalized = 0.0f; ///< to AutobrakeRatio at this one.
    float SpeedDeltaThreshold = 0.0f;     ///< Above it the aid acts, and shuts the throttle.
};

class AutobrakeExplicitDrivingHelpBehaviour final : public SettingDrivenHelp<IntSettingsVariable> {
public:
    std::vector<AutobrakeSettingsConfigPair> m_Configs; ///< A level that has none changes nothing.

private:
    void FindTarget() override;
    void Apply(int level) override;

    AutobrakeSettingsConfigPair currentAutobrakeConfig;
    Ref<AutobrakeHandlebarInputModifier> m_AutoBrakeInputModifier;
};

} // namespace Orvo::VKZ
