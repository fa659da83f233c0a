// The base of each piece of persistent player data. Its controller owns it, and everybody else holds a Ref. A subclass
// lists its stored members with SAVED_CLASS (serialization/SavedClass.h) and calls OnChanged after each change to them.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Signal.h"

namespace Orvo::Velmora {

struct ReadingContext;

class DataContainer : public Object {
public:
    /// Seconds from the start of 1970 (UTC) to the last save.
    int32_t EpochLastSerialization() const { return m_EpochLastsSerialization; }
    /// The program's player-data version at the last save.
    const std::string& Version() const { return _Version; }

    /// Only a container that has called this is written by the next save.
    void OnChanged() { Changed.Raise(*this); }

    /// Runs on a container that is being read back, before its stored members are filled in.
    virtual void DataContainerUpgrader(const ReadingContext& /*context*/) {}

    Signal<DataContainer&> Changed;
    int32_t m_EpochLastsSerialization = 0;
    std::string _Version = "0.0";
};

} // namespace Orvo::Velmora
