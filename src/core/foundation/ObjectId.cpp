/*
 * Makes ids and turns them into text and data. Ids of one name share a single interned string,
 * while each id made or duplicated draws a fresh origin, which tells copies from equal ids made
 * separately.
 */
#include "core/foundation/ObjectId.h"

#include "platform/device/Crypto.h"
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace Orvo::Utils {
namespace {

// The transparent hash lets the set be searched with a string_view, so a known name costs no new
// string.
struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// Locked, because the bake reads ids on many threads.
const std::string* Intern(std::string_view name) {
    static std::mutex mutex;
    // Never destroyed: ids in static storage may be read while the program ends.
    static auto& names = *new std::unordered_set<std::string, NameHash, std::equal_to<>>();

    const std::scoped_lock lock(mutex);
    const auto known = names.find(name);
    // Elements of an unordered_set keep their address when it grows, so ids can hold this pointer
    // after the lock is released.
    return known != names.end() ? &*known : &*names.emplace(name).first;
}

} // namespace

static_assert(std::is_trivially_copyable_v<ObjectId>);

const std::string ObjectId::s_emptyName;

// Without a name the id still gets an origin, so it is not null.
ObjectId ObjectId::Restore(std::optional<std::string_view> name, int32_t hash) {
    return {name ? Intern(*name) : nullptr, hash, NewOrigin()};
}

int32_t ObjectId::Hash(std::string_view name) {
    return static_cast<int32_t>(Crypto::Crc32(AsBytes(name)));
}

std::string ObjectId::ToString() const {
    return IsNull() ? std::string() : fmt::format("Id:#{0}, ObjectName: {1} ", m_hash, GetName());
}

ObjectId ObjectId::Duplicate() const {
    return IsNull() ? ObjectId() : ObjectId(m_name, m_hash, NewOrigin());
}

uint32_t ObjectId::NewOrigin() {
    // The first origin handed out is 2, as 0 marks null and 1 marks Invalid.
    static std::atomic<uint32_t> latest = InvalidOrigin;
    uint32_t origin = ++latest;
    // After 4294967295 come 0 and 1, and both are passed over.
    while (origin <= InvalidOrigin) // The counter has wrapped.
        origin = ++latest;
    return origin;
}

void ReadValue(ObjectId& id, const DataNode& node, ReadContext&) {
    id = node.IsNull() ? ObjectId() : ObjectId(node.AsText());
}

DataNode WriteValue(const ObjectId& id) {
    return id.IsNull() ? DataNode() : DataNode(id.GetName());
}

std::ostream& operator<<(std::ostream& stream, ObjectId id) {
    return stream << id.ToString();
}

} // namespace Orvo::Utils
