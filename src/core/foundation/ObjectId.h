// The identifier of everything that data names: a readable name and its 32-bit hash. Ids compare by the hash alone.
//
// An id is two words that copy and compare for nothing; only making one from a name costs a look-up. A default id is
// null (no id at all), which is not the same as Invalid (the id of the empty name). Data writes an id as its name,
// Invalid as "" and null as ~.
#pragma once

#include "core/Namespaces.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class DataNode;
class ReadContext;
} // namespace Platform

namespace Orvo::Utils {

class ObjectId {
public:
    static constexpr int32_t INVALID_ID = 0;
    static const ObjectId Invalid;

    constexpr ObjectId() = default;
    constexpr ObjectId(std::nullptr_t) {}
    explicit ObjectId(std::string_view name) : ObjectId(Restore(name, Hash(name))) {}
    /// An id as it was stored: the hash is taken as it is, and the name may be absent.
    static ObjectId Restore(std::optional<std::string_view> name, int32_t hash);

    /// CRC-32, so the same on every run and device, and 0 for the empty name.
    static int32_t Hash(std::string_view name);

    /// 0 for a null id.
    constexpr int32_t Id() const { return m_hash; }
    /// Empty for a null id.
    const std::string& GetName() const { return m_name ? *m_name : s_emptyName; }
    constexpr bool HasName() const { return m_name != nullptr; }
    /// "Id:#123, ObjectName: Foo ". Use GetName for the bare name.
    std::string ToString() const;

    constexpr bool IsNull() const { return m_origin == NullOrigin; }
    /// The hash is 0, as it also is for a null id. The negation is the usual test for "names something".
    constexpr bool IsInvalid() const { return m_hash == INVALID_ID; }
    /// Anything but Invalid, so true for a null id.
    static constexpr bool IsValid(ObjectId objToCheck) { return objToCheck != Invalid; }

    void SetId(std::string_view name) { *this = ObjectId(name); }
    void SetId(ObjectId other) { *this = other.Duplicate(); }
    void SetInvalid() { *this = Invalid.Duplicate(); }

    /// True for copies of one id; false for equal ids that were made separately.
    constexpr bool IsSameObject(ObjectId other) const { return m_origin == other.m_origin && m_hash == other.m_hash; }
    /// An equal id that is not the same object.
    ObjectId Duplicate() const;
    /// Shared by the copies of one id.
    constexpr uint32_t Origin() const { return m_origin; }

    friend constexpr bool operator==(ObjectId a, ObjectId b) {
        return a.m_hash == b.m_hash && a.IsNull() == b.IsNull();
    }
    /// An arbitrary but stable order, for sorted containers.
    friend constexpr bool operator<(ObjectId a, ObjectId b) {
        return a.m_hash != b.m_hash ? a.m_hash < b.m_hash : a.IsNull() > b.IsNull();
    }

private:
    static constexpr uint32_t NullOrigin = 0;
    static constexpr uint32_t InvalidOrigin = 1;
    static const std::string s_emptyName;

    constexpr ObjectId(const std::string* name, int32_t hash, uint32_t origin)
        : m_name(name), m_hash(hash), m_origin(origin) {}
    static uint32_t NewOrigin();

    const std::string* m_name = nullptr; ///< Interned for the life of the program.
    int32_t m_hash = INVALID_ID;
    uint32_t m_origin = NullOrigin;
};

inline constexpr ObjectId ObjectId::Invalid{&s_emptyName, INVALID_ID, InvalidOrigin};

void ReadValue(ObjectId& id, const DataNode& node, ReadContext& context);
DataNode WriteValue(const ObjectId& id);

/// Both give the text of ToString.
inline std::string format_as(ObjectId id) {
    return id.ToString();
}
std::ostream& operator<<(std::ostream& stream, ObjectId id);

} // namespace Orvo::Utils

template<>
struct std::hash<Orvo::Utils::ObjectId> {
    size_t operator()(Orvo::Utils::ObjectId id) const noexcept { return static_cast<uint32_t>(id.Id()); }
};
