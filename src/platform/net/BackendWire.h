// How the backend client speaks to the server, for the source files that define its calls; never include it from a
// header. A call is a POST of a JSON object to <origin>/backend/<route>; the answer is {"Result": ...} or
// {"Error": {"Code", "Name", "Message"}}.
#pragma once

#include "platform/net/BackendClient.h"
#include "platform/reflect/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Platform::Wire {

using Json = nlohmann::json;

/// Whether the call needs the sign-in's token. One that needs it fails without a request when there is none.
constexpr bool Signed = true;
constexpr bool Open = false;

/// The text's value; a discarded one when it is not JSON or nests too deeply.
inline Json Parse(std::string_view text) {
    return NestsTooDeeply(text) ? Json(Json::value_t::discarded) : Json::parse(text, nullptr, false);
}

/// Sends the body; `read` turns the result into the record, and may throw when the result is not what it expects,
/// which fails the call. `done` is called outside of that, so a throwing handler is not taken for a bad answer.
template<class Result>
void Send(BackendClient& client, std::string route, const Json& body, bool signedCall,
          std::function<Result(const Json&)> read, Done<Result> done, Failed failed) {
    client.Start(
        std::move(route), body.dump(), signedCall,
        [read = std::move(read), done = std::move(done), failed](const std::string& text) {
            std::optional<Result> record;
            try {
                const Json answer = Parse(text);
                if (answer.is_discarded())
                    throw std::runtime_error("it is not JSON, or nests too deeply");
                record = read(answer);
            } catch (const std::exception& error) {
                failed({.Name = "BadAnswer",
                        .Message = std::string("The backend's answer is not readable: ") + error.what(),
                        .NotJudged = true});
                return;
            }
            done(*record);
        },
        std::move(failed));
}

/// Small readers that give the default for a missing or null member.
inline std::string Text(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
inline std::optional<std::string> OptionalText(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
}
inline const Json& Member(const Json& object, const char* name) {
    static const Json none;
    const auto found = object.find(name);
    return found != object.end() ? *found : none;
}

} // namespace Platform::Wire
