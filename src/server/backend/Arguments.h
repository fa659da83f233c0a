// Reads the fields of a call's JSON object. A missing or mistyped field is refused with a message that names it, as
// "Entity.Id: must be a text".
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvo::Server {

class Arguments {
public:
    /// Throws InvalidRequest unless `object` is a JSON object. `path` heads the names in messages.
    explicit Arguments(const nlohmann::json& object, std::string path = "");

    /// Parses a request body, refusing text that is not one JSON object.
    static nlohmann::json Parse(std::string_view body);

    std::string Text(std::string_view name) const;
    std::optional<std::string> OptionalText(std::string_view name) const;
    std::int64_t Int(std::string_view name) const;
    std::optional<std::int64_t> OptionalInt(std::string_view name) const;
    bool Flag(std::string_view name, bool fallback) const;
    Arguments Object(std::string_view name) const;
    std::optional<Arguments> OptionalObject(std::string_view name) const;
    /// Any JSON value, none when absent.
    const nlohmann::json* Find(std::string_view name) const;

    const nlohmann::json& Json() const { return m_object; }
    /// "Entity.Id" for the field "Id" of the object "Entity".
    std::string PathOf(std::string_view name) const;
    [[noreturn]] void Refuse(std::string_view name, std::string_view problem) const;

private:
    const nlohmann::json& m_object;
    std::string m_path;
};

} // namespace Orvo::Server
