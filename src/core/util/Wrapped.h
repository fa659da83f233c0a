// A value in a box, for several parties to share by reference or shared pointer: a handler's veto, for one.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/TimeSpan.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

/// Data writes it as the value itself.
template<class T>
struct Wrapped {
    Wrapped() = default;
    explicit Wrapped(T value) : Value(std::move(value)) {}

    operator const T&() const { return Value; }

    friend void ReadValue(Wrapped& wrapped, const DataNode& node, ReadContext& context) {
        ReadData(wrapped.Value, node, context);
    }
    friend DataNode WriteValue(const Wrapped& wrapped) { return WriteData(wrapped.Value); }
    friend void CopyValue(Wrapped& to, const Wrapped& from, const CloneMap& map) {
        CopyData(to.Value, from.Value, map);
    }

    T Value{};
};

using WrappedBool = Wrapped<bool>;
using WrappedDateTime = Wrapped<DateTime>;
using WrappedTimeSpan = Wrapped<TimeSpan>;

} // namespace Orvo::Velmora
