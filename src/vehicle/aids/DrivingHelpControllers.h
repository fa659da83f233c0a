// The hosts of a vehicle's driving aids, which the race enables while a human rides. Explicit aids follow the player's
// settings; implicit ones would follow the kind of controls, on every fixed step, but the game has none.
#pragma once

#include "core/settings/SettingsData.h"
#include "db/OptionRecords.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

class BaseExplicitDrivingHelpBehaviour : public Component {
public:
    /// May be called again without Uninitialize.
    virtual void Initialize(Ref<Vehicle> vehicle);
    virtual void Uninitialize() = 0;

    Asset<SettingChangedEvent> m_SettingChangedEvent;

protected:
    Ref<Vehicle> m_Vehicle;
    Ref<SettingsData> settings;
};

class ExplicitDrivingHelpController final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    /// The aids stop following the settings; what they set stays set.
    void OnDisable() override;

    void Initialize();
    void Uninitialize();

    Ref<Velmora::Vehicle> Vehicle;
    Ref<SceneObject> HelpersRoot; ///< Holds the aids itself. It is deactivated with them, so it must be a child.

private:
    std::vector<Ref<BaseExplicitDrivingHelpBehaviour>> mHelpers;
};

class BaseImplicitDrivingHelpBehaviour : public Component {
public:
    void OnDestroy() override;

    virtual void Initialize(Ref<Vehicle> vehicle);
    virtual void ApplyHelp() = 0;
    virtual void RemoveHelp() = 0;
    bool IsApplicable() const { return false; }

    Asset<DBInputConfigurationTable> InputConfigurations;
    DBInputConfiguration::InputType AvailableForTouchInputType = DBInputConfiguration::InputType::NONE;
    Asset<SettingChangedEvent> m_OnControlSettingChangedEvent;

protected:
    Ref<Vehicle> mVehicle;
    DBInputConfiguration::InputType mLastTouchType = DBInputConfiguration::InputType::NONE;

private:
    void OnControlSettingChanged() {}
};

class ImplicitDrivingHelpController final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    void OnFixedStep() override;
    void OnDisable() override;

    Ref<Velmora::Vehicle> Vehicle;
    Ref<SceneObject> HelpersRoot;

private:
    std::vector<Ref<BaseImplicitDrivingHelpBehaviour>> mHelpers;
};

} // namespace Orvo::Velmora
