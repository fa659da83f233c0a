/*
 * Goes through the raw text once, without parsing it, and stops at the first bracket that opens
 * one level too many.
 */
#include "platform/reflect/JsonDepth.h"

namespace Platform {

bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"': // Brackets inside a text do not count.
            // A backslash skips the character after it, so an escaped quote does not end the text.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            break;
        case '[':
        case '{':
            if (++depth > MaxJsonDepth)
                return true;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return false;
}

} // namespace Platform
