// The two features of a font's layout tables that the game's text needs and FreeType does not read: digits of equal
// width ("tnum") and pair kerning ("kern"). Reading past the end of a damaged table gives zeros, and so no effect.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Platform::UI {

/// One feature of a GSUB or GPOS table.
class OpenTypeFeature {
public:
    OpenTypeFeature() = default;
    static OpenTypeFeature Substitution(std::vector<uint8_t> gsubTable, std::string_view tag);
    static OpenTypeFeature PairPositioning(std::vector<uint8_t> gposTable, std::string_view tag);

    /// The glyph that stands in for one, or the glyph itself.
    int Substitute(int glyph) const;
    /// What to add to the left glyph's advance, in font units.
    int Kerning(int left, int right) const;

private:
    OpenTypeFeature(std::vector<uint8_t> table, std::string_view tag, int lookupType, int extensionType);

    void AddLookup(size_t lookup, int lookupType, int extensionType);
    int Word(size_t at) const;
    /// Where the offset stored at `base + field` leads.
    size_t Follow(size_t base, size_t field) const { return base + Word(base + field); }
    int CoverageIndex(size_t coverage, int glyph) const;
    int ClassOf(size_t classes, int glyph) const;
    size_t FindPairValues(size_t subtable, int left, int right) const;

    std::vector<uint8_t> m_table;
    std::vector<size_t> m_subtables;
};

} // namespace Platform::UI
