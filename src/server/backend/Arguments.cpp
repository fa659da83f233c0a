/*
 * Reads typed fields from a JSON object and refuses each wrong one with InvalidRequest. Find does
 * the lookup, the optional readers add the type check, and Text, Int and Object add the demand
 * that the field is there. A nested object carries its path along, so messages name a field from
 * the top of the body.
 */
#include "server/backend/Arguments.h"

#include "server/backend/BackendError.h"
#include "server/backend/JsonText.h"

#include <fmt/format.h>

#include <limits>

namespace Orvo::Server {

// Keeps a reference, not a copy: the JSON value must outlive this object and whatever
// OptionalObject makes from it.
Arguments::Arguments(const nlohmann::json& object, std::string path) : m_object(object), m_path(std::move(path)) {
    if (!m_object.is_object())
        throw BackendError(BackendCode::InvalidRequest,
                           fmt::format("{0}: must be a JSON object", m_path.empty() ? "The body" : m_path));
}

nlohmann::json Arguments::Parse(std::string_view body) {
    // The depth is measured on the raw text, so that an overly nested body is refused before a
    // value is built from it.
    if (const std::optional<std::string> member = TooDeeplyNested(body))
        throw BackendError(
            BackendCode::InvalidRequest,
            fmt::format("{0} nests deeper than {1} levels", member->empty() ? "The body" : *member, MaxJsonDepth));
    // The last argument turns parser exceptions off. Bad JSON then comes back as a discarded value
    // and is refused as InvalidRequest instead of surfacing as a server failure.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded())
        throw BackendError(BackendCode::InvalidRequest, "The body is not JSON");
    if (!parsed.is_object())
        throw BackendError(BackendCode::InvalidRequest, "The body must be a JSON object");
    return parsed;
}

std::string Arguments::PathOf(std::string_view name) const {
    return m_path.empty() ? std::string(name) : fmt::format("{0}.{1}", m_path, name);
}

void Arguments::Refuse(std::string_view name, std::string_view problem) const {
    throw BackendError(BackendCode::InvalidRequest, fmt::format("{0}: {1}", PathOf(name), problem));
}

// An explicit null counts as absent, so {"Id": null} reads like {}. The pointer leads into the
// caller's JSON and lasts only as long as that does.
const nlohmann::json* Arguments::Find(std::string_view name) const {
    const auto found = m_object.find(name);
    return found != m_object.end() && !found->is_null() ? &*found : nullptr;
}

// Refuse always throws, so the text is present by the time it is moved out.
std::string Arguments::Text(std::string_view name) const {
    std::optional<std::string> text = OptionalText(name);
    if (!text)
        Refuse(name, "is missing");
    return *std::move(text);
}

std::optional<std::string> Arguments::OptionalText(std::string_view name) const {
    const nlohmann::json* value = Find(name);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        Refuse(name, "must be a text");
    return value->get<std::string>();
}

std::int64_t Arguments::Int(std::string_view name) const {
    const std::optional<std::int64_t> number = OptionalInt(name);
    if (!number)
        Refuse(name, "is missing");
    return *number;
}

std::optional<std::int64_t> Arguments::OptionalInt(std::string_view name) const {
    const nlohmann::json* value = Find(name);
    if (!value)
        return std::nullopt;
    // The reader keeps a number without sign as unsigned, which may not fit.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Refuse(name, "is out of range");
    // Holds for signed and unsigned storage alike. The check above has already refused
    // 9223372036854775808, one past the largest value that fits; 5.0 is stored as floating point
    // and is refused below.
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    Refuse(name, "must be a whole number");
}

// The fallback covers only an absent or null field: 1 or "true" is refused, not converted.
bool Arguments::Flag(std::string_view name, bool fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Refuse(name, "must be true or false");
    return value->get<bool>();
}

Arguments Arguments::Object(std::string_view name) const {
    std::optional<Arguments> object = OptionalObject(name);
    if (!object)
        Refuse(name, "is missing");
    return *std::move(object);
}

std::optional<Arguments> Arguments::OptionalObject(std::string_view name) const {
    const nlohmann::json* value = Find(name);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        Refuse(name, "must be a JSON object");
    // Passing the full path on makes "Id" inside "Entity" report itself as "Entity.Id", at any
    // depth.
    return Arguments(*value, PathOf(name));
}

} // namespace Orvo::Server
