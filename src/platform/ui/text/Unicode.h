// The little of Unicode that labels need. Malformed input becomes the replacement character.
#pragma once

#include <string>
#include <string_view>

namespace Platform::UI {

inline constexpr char32_t ZeroWidthSpace = U'\u200B';

/// These replace the contents of `out` and keep its memory. Decoding ends at the first NUL, if there is one.
void Decode(std::string_view utf8, std::u32string& out);
void Decode(std::u16string_view utf16, std::u32string& out);
void Encode(std::u32string_view text, std::string& out);

/// For the Latin and Cyrillic alphabets.
char32_t ToUpper(char32_t character);

} // namespace Platform::UI
