/*
 * Carries the auto-steer and auto-brake settings to the input modifiers on the bike. FindTarget
 * looks the modifier up among the vehicle's children, and Apply translates the setting into its
 * parameters. FindTarget must come first, an order that SettingDrivenHelp::Initialize keeps.
 */
#include "ai/aids/DrivingHelps.h"

namespace Orvo::VKZ {

REFLECT(TCSExplicitDrivingHelpBehaviour, SettingDrivenHelp<IntSettingsVariable>) {}
REFLECT(CorneringExplicitDrivingHelpBehaviour, SettingDrivenHelp<BoolSettingsVariable>) {}

REFLECT(AutoSteerExplicitDrivingHelpBehaviour, SettingDrivenHelp<BoolSettingsVariable>) {
    FIELD(OffAutosteerParams);
    FIELD(OnAutosteerParams);
    METHOD(DebugToggleAutosteer);
}

REFLECT(AutobrakeSettingsConfigPair) {
    FIELD(SettingValue);
    FIELD(AutobrakeRatio);
    FIELD(MinSpeedDeltaNormalized);
    FIELD(MaxSpeedDeltaNormalized);
    FIELD(SpeedDeltaThreshold);
}

REFLECT(AutobrakeExplicitDrivingHelpBehaviour, SettingDrivenHelp<IntSettingsVariable>) {
    FIELD(m_Configs);
}

void AutoSteerExplicitDrivingHelpBehaviour::FindTarget() {
    m_AutoSteerInputModifier = m_Vehicle->GetComponentInChildren<AutoSteerHandlebarInputModifier>();
}

void AutoSteerExplicitDrivingHelpBehaviour::Apply(bool on) {
    // Remembered for DebugToggleAutosteer, which compares against it. OverrideHelp goes straight
    // to Push and leaves it alone.
    m_CurrentAutosteerParameters = on ? OnAutosteerParams : OffAutosteerParams;
    Push(m_CurrentAutosteerParameters);
}

void AutoSteerExplicitDrivingHelpBehaviour::Push(const AutoSteerParameters& parameters) {
    m_AutoSteerInputModifier->SetSteerModifierParameter(parameters.MinCurvatureRatio, parameters.MaxCurvatureRatio);
}

void AutobrakeExplicitDrivingHelpBehaviour::FindTarget() {
    m_AutoBrakeInputModifier = m_Vehicle->GetComponentInChildren<AutobrakeHandlebarInputModifier>();
}

void AutobrakeExplicitDrivingHelpBehaviour::Apply(int level) {
    // The first entry with this level wins. The simulative difficulty passes 0, so m_Configs needs
    // an entry for 0 if the aid is to be switched off there; otherwise the previous parameters
    // stay in force.
    const auto found = std::ranges::find(m_Configs, level, &AutobrakeSettingsConfigPair::SettingValue);
    if (found == m_Configs.end())
        return;
    const AutobrakeSettingsConfigPair& config = currentAutobrakeConfig = *found;
    m_AutoBrakeInputModifier->SetAutoBrakeParameters(config.AutobrakeRatio, config.MinSpeedDeltaNormalized,
                                                     config.MaxSpeedDeltaNormalized, config.SpeedDeltaThreshold);
}

} // namespace Orvo::VKZ
