/*
 * Converts between UTF-8, UTF-16 and whole characters, and capitalizes single characters. Both
 * decoders stop at the first NUL and put U+FFFD for a broken sequence or a lone surrogate, so what
 * they pass on to Encode fits in four bytes. Each conversion clears its output first, which lets a
 * caller's string keep its memory.
 */
#include "platform/ui/text/Unicode.h"

#include <bit>
#include <cstdint>

namespace Platform::UI {
namespace {

constexpr char32_t Replacement = U'\uFFFD';
constexpr char32_t HighSurrogates = 0xD800, LowSurrogates = 0xDC00, SurrogatesEnd = 0xE000;
constexpr char32_t BeyondSixteenBits = 0x10000, LastCharacter = 0x10FFFF;

bool IsCharacter(char32_t value) {
    return value <= LastCharacter && (value < HighSurrogates || value >= SurrogatesEnd);
}

} // namespace

void Decode(std::string_view utf8, std::u32string& out) {
    out.clear();
    for (size_t at = 0; at < utf8.size() && utf8[at] != 0;) {
        const auto lead = uint8_t(utf8[at++]);
        // The count of leading ones is the sequence's length, with 0 for ASCII and 1 for a stray
        // continuation byte. For E2 82 AC it is 3, and the value grows from 2 to 130 to 8364,
        // which is U+20AC.
        const int length = std::countl_one(lead);
        char32_t value = lead & (0x7F >> length);
        int read = 1;
        // Stops before a byte that does not continue the sequence, so that this byte is read as a
        // lead in its turn.
        for (; read < length && at < utf8.size() && (utf8[at] & 0xC0) == 0x80; ++read)
            value = value << 6 | (utf8[at++] & 0x3F);
        const bool whole = length == 0 || (length >= 2 && length <= 4 && read == length);
        out += whole && IsCharacter(value) ? value : Replacement;
    }
}

void Decode(std::u16string_view utf16, std::u32string& out) {
    out.clear();
    for (size_t at = 0; at < utf16.size() && utf16[at] != 0;) {
        char32_t value = utf16[at++];
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        const bool isPair = value >= HighSurrogates && value < LowSurrogates && at < utf16.size() &&
                            utf16[at] >= LowSurrogates && utf16[at] < SurrogatesEnd;
        if (isPair)
            value = BeyondSixteenBits + ((value - HighSurrogates) << 10) + (utf16[at++] - LowSurrogates);
        out += IsCharacter(value) ? value : Replacement;
    }
}

void Encode(std::u32string_view text, std::string& out) {
    constexpr uint8_t LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    out.clear();
    for (const char32_t value : text) {
        int following = value < 0x80 ? 0 : value < 0x800 ? 1 : value < BeyondSixteenBits ? 2 : 3;
        out += char(LeadMarks[following] | value >> (6 * following));
        while (following-- > 0)
            out += char(0x80 | (value >> (6 * following) & 0x3F));
    }
}

char32_t ToUpper(char32_t character) {
    const auto within = [character](char32_t first, char32_t last) { return character >= first && character <= last; };
    if (within(U'a', U'z') || (within(U'à', U'þ') && character != U'÷') || within(U'а', U'я'))
        return character - (U'a' - U'A');
    if (within(U'ѐ', U'џ'))
        return character - (U'ѐ' - U'Ѐ');
    // Must come before the ranges below, the first of which holds this letter and would give it a
    // dotted capital.
    if (character == U'ı')
        return U'I';
    // In these ranges each capital is followed by its small letter.
    if (within(U'Ā', U'ķ') || within(U'Ŋ', U'ŷ'))
        return character & ~1u;
    // Here the capitals are odd: 0x13A gives 0x139, and 0x139 stays as it is.
    if (within(U'Ĺ', U'ň') || within(U'Ź', U'ž'))
        return (character - 1) | 1u;
    return character == U'ß' ? U'ẞ' : character;
}

} // namespace Platform::UI
