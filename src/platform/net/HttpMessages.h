// What is asked of an HTTP server, and what came of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpMethod { Get, Head, Put, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url; ///< Only http and https are spoken, also after a redirection.
    HttpHeaders Headers;
    std::string Body;
    float TimeoutSeconds = 0.0f;                ///< Real time for the whole exchange; 0 sets no limit.
    std::uint64_t MaxReplyBytes = 512ull << 20; ///< A longer body is a network error.
    bool FollowRedirections = true;             ///< Else a redirection is the reply.
};

struct HttpResponse {
    /// No whole reply arrived: no connection, a dropped one, a time-out.
    bool IsNetworkError() const { return !NetworkError.empty(); }
    /// A reply arrived, and its status reports a failure.
    bool IsHttpError() const { return !IsNetworkError() && Status >= FirstErrorStatus; }
    bool Failed() const { return IsNetworkError() || IsHttpError(); }
    /// Fit for a log: it never quotes the address, which may carry a token or a signature.
    std::string ErrorText() const;
    /// Names are compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;

    static constexpr int FirstErrorStatus = 400;

    std::string NetworkError;
    int Status = 0;
    HttpHeaders Headers;
    std::string Body;
};

/// Escapes a text as a value of a query or a form: a blank becomes "+", and escapes are in lower case ("%2f").
std::string EscapeUrl(std::string_view text);

/// The fields of a form, posted as application/x-www-form-urlencoded.
class WebForm {
public:
    void AddField(std::string_view name, std::string_view value);
    HttpRequest PostTo(std::string url) const;

private:
    std::string m_encoded;
};

} // namespace Platform
