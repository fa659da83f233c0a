#include "platform/net/HttpMessages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Platform {

std::string HttpResponse::ErrorText() const {
    return IsHttpError() ? fmt::format("HTTP status {0}", Status) : NetworkError;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const auto& [key, value] : Headers) {
        if (std::ranges::equal(key, name, sameLetter))
            return value;
    }
    return std::nullopt;
}

std::string EscapeUrl(std::string_view text) {
    constexpr std::string_view PlainMarks = "-_.~";
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte < 0x80 && std::isalnum(byte)) || PlainMarks.find(character) != std::string_view::npos)
            escaped += character;
        else if (character == ' ')
            escaped += '+';
        else
            escaped += fmt::format("%{0:02x}", byte);
    }
    return escaped;
}

void WebForm::AddField(std::string_view name, std::string_view value) {
    m_encoded += fmt::format("{0}{1}={2}", m_encoded.empty() ? "" : "&", EscapeUrl(name), EscapeUrl(value));
}

HttpRequest WebForm::PostTo(std::string url) const {
    return {.Method = HttpMethod::Post,
            .Url = std::move(url),
            .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .Body = m_encoded};
}

} // namespace Platform
