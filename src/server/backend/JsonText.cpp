#include "server/backend/JsonText.h"

namespace Orvo::Server {
namespace {

constexpr size_t LongestNamedMember = 64; ///< Characters of a member's name that a refusal repeats.

} // namespace

std::optional<std::string> TooDeeplyNested(std::string_view text) {
    int depth = 0;
    // The last text read in the outermost object: in JSON, the name of the member whose value is being read when a
    // level opens there, as a text value is always followed by a name before anything else opens.
    std::string_view member;
    bool inObject = false;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"': {
            const size_t start = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            if (depth == 1 && inObject)
                member = text.substr(start, std::min(i, text.size()) - start);
            break;
        }
        case '[':
        case '{':
            if (depth == 0)
                inObject = text[i] == '{';
            if (++depth > MaxJsonDepth)
                return std::string(member.substr(0, LongestNamedMember));
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return std::nullopt;
}

nlohmann::json ParseJson(std::string_view text) {
    if (TooDeeplyNested(text))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace Orvo::Server
