// JSON that reaches the server from outside: a call's body, a record that a player stored as text, a file of the
// content. Copying a value or writing it out recurses once a level, so every reader refuses nesting deeper than
// MaxJsonDepth before it builds anything.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Orvo::Server {

/// Levels of arrays and objects, the outermost one counted: far more than any record of the game holds.
constexpr int MaxJsonDepth = 64;

/// When the text nests deeper than MaxJsonDepth, the member of the outermost object under which it does, or "" when
/// that object is not one; otherwise none. The text need not be JSON.
std::optional<std::string> TooDeeplyNested(std::string_view text);

/// The value, or a discarded one when the text is not JSON or nests too deeply.
nlohmann::json ParseJson(std::string_view text);

} // namespace Orvo::Server
