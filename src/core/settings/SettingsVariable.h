// Each of the player's options is a settings variable: an asset with an id, a default and a change event. The current
// values are in SettingsData.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/ObjectId.h"
#include "platform/reflect/Reflect.h"

#include <variant>

namespace Orvo::Velmora {

using SettingValue = std::variant<std::monostate, bool, int, float, ObjectId>;

class SettingsEvent : public GameEvent {};

class SettingChangedEvent final : public SettingsEvent {
public:
    using GameEvent::Raise;
    /// Does nothing during a dispatch.
    void Raise(ObjectId inSettingId);

    /// The variable that changed.
    ObjectId SettingId() const { return m_settingId; }

private:
    ObjectId m_settingId;
};

class SettingsVariableBase : public DataAsset {
public:
    ObjectId Id() const { return _Id; }
    virtual SettingValue GetDefaultValue() const { return {}; }
    void RaiseChangedEvent() const;

    ObjectId _Id;                            ///< The key in the player's saved settings, so it never changes.
    Asset<SettingChangedEvent> ChangedEvent; ///< Optional.
};

template<class T>
class SettingsVariable : public SettingsVariableBase {
public:
    using Value = T;

    REFLECT_INSIDE(SettingsVariable, SettingsVariableBase) { FIELD(DefaultValue); }

    SettingValue GetDefaultValue() const override { return DefaultValue; }

    T DefaultValue{};
};

class BoolSettingsVariable final : public SettingsVariable<bool> {};
class IntSettingsVariable final : public SettingsVariable<int> {};
class FloatSettingsVariable final : public SettingsVariable<float> {};

class ObjectIdSettingsVariable final : public SettingsVariable<ObjectId> {
public:
    static ObjectId ModifyLabel(ObjectId id, std::string_view /*inLabel*/) { return id; }
};

} // namespace Orvo::Velmora
