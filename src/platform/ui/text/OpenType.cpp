/*
 * Finds one feature in a GSUB or GPOS table and answers questions about glyphs straight from the
 * table's bytes. The constructor walks from the header to the feature, its lookups and their
 * subtables, and keeps the offsets of those of the wanted type. Questions go through these in
 * order, and the first that covers the glyph or lists the pair decides. An empty table yields no
 * subtables, so glyphs stay as they are and kerning is 0.
 */
#include "platform/ui/text/OpenType.h"

#include <bit>

namespace Platform::UI {
namespace {

constexpr int SingleSubstitution = 1, SubstitutionExtension = 7;
constexpr int PairAdjustment = 2, PositioningExtension = 9;
constexpr unsigned XAdvanceFlag = 4;
constexpr size_t MaxSubtables = 256;

/// A value record has one word for each flag of its format.
size_t RecordSize(unsigned format) {
    return 2 * std::popcount(format);
}

} // namespace

OpenTypeFeature OpenTypeFeature::Substitution(std::vector<uint8_t> gsubTable, std::string_view tag) {
    return {std::move(gsubTable), tag, SingleSubstitution, SubstitutionExtension};
}

OpenTypeFeature OpenTypeFeature::PairPositioning(std::vector<uint8_t> gposTable, std::string_view tag) {
    return {std::move(gposTable), tag, PairAdjustment, PositioningExtension};
}

OpenTypeFeature::OpenTypeFeature(std::vector<uint8_t> table, std::string_view tag, int lookupType, int extensionType)
    : m_table(std::move(table)) {
    const size_t features = Follow(0, 6), lookups = Follow(0, 8);
    for (int index = 0; index < Word(features); ++index) {
        // The tag is compared as two 16-bit halves, so it must have four characters. The first
        // record with that tag is used, whatever script it belongs to.
        const size_t record = 2 + 6 * index;
        if (Word(features + record) != (tag[0] << 8 | tag[1]) || Word(features + record + 2) != (tag[2] << 8 | tag[3]))
            continue;
        const size_t feature = Follow(features, record + 4);
        for (int lookup = 0; lookup < Word(feature + 2); ++lookup)
            AddLookup(Follow(lookups, 2 + 2 * Word(feature + 4 + 2 * lookup)), lookupType, extensionType);
        return;
    }
}

void OpenTypeFeature::AddLookup(size_t lookup, int lookupType, int extensionType) {
    for (int index = 0; index < Word(lookup + 4) && m_subtables.size() < MaxSubtables; ++index) {
        const size_t subtable = Follow(lookup, 6 + 2 * index);
        // An extension subtable holds the real type at 2 and a 32-bit offset at 4, counted from
        // its own start.
        if (Word(lookup) == lookupType)
            m_subtables.push_back(subtable);
        else if (Word(lookup) == extensionType && Word(subtable + 2) == lookupType)
            m_subtables.push_back(subtable + (size_t(Word(subtable + 4)) << 16 | Word(subtable + 6)));
    }
}

int OpenTypeFeature::Word(size_t at) const {
    return at + 1 < m_table.size() ? m_table[at] << 8 | m_table[at + 1] : 0;
}

int OpenTypeFeature::CoverageIndex(size_t coverage, int glyph) const {
    const bool isList = Word(coverage) == 1;
    for (int index = 0; index < Word(coverage + 2); ++index) {
        const size_t entry = coverage + 4 + (isList ? 2 : 6) * index;
        // Entries are in rising order, so a larger one ends the search. A range of glyphs 10 to 19
        // that starts at index 5 gives glyph 12 the index 7.
        if (Word(entry) > glyph)
            break;
        if (glyph <= Word(isList ? entry : entry + 2))
            return isList ? index : Word(entry + 4) + glyph - Word(entry);
    }
    return -1;
}

int OpenTypeFeature::ClassOf(size_t classes, int glyph) const {
    if (Word(classes) == 1) {
        const int index = glyph - Word(classes + 2);
        return index >= 0 && index < Word(classes + 4) ? Word(classes + 6 + 2 * index) : 0;
    }
    for (int index = 0; index < Word(classes + 2); ++index) {
        const size_t range = classes + 4 + 6 * index;
        if (glyph <= Word(range + 2))
            return glyph >= Word(range) ? Word(range + 4) : 0;
    }
    return 0;
}

int OpenTypeFeature::Substitute(int glyph) const {
    for (const size_t subtable : m_subtables) {
        // Format 1 adds a delta modulo 65536, so a delta of 65526 turns glyph 100 into 90.
        // Otherwise the coverage index picks from an array.
        if (const int index = CoverageIndex(Follow(subtable, 2), glyph); index >= 0)
            return Word(subtable) == 1 ? uint16_t(glyph + Word(subtable + 4)) : Word(subtable + 6 + 2 * index);
    }
    return glyph;
}

/// Where a pair's value records are, or 0. A subtable lists either single pairs or pairs of classes.
size_t OpenTypeFeature::FindPairValues(size_t subtable, int left, int right) const {
    const int index = CoverageIndex(Follow(subtable, 2), left);
    if (index < 0)
        return 0;
    const size_t valuesSize = RecordSize(Word(subtable + 4)) + RecordSize(Word(subtable + 6));
    if (Word(subtable) != 1) {
        const size_t row = ClassOf(Follow(subtable, 8), left), column = ClassOf(Follow(subtable, 10), right);
        // A covered left glyph gets a record here even if it holds zeros, so later subtables are
        // not asked. With 10 columns and 2-byte records, row 2 and column 3 lie 46 bytes after the
        // 16-byte header.
        return subtable + 16 + (row * Word(subtable + 14) + column) * valuesSize;
    }
    const size_t pairs = Follow(subtable, 10 + 2 * index);
    for (int pair = 0; pair < Word(pairs); ++pair) {
        const size_t entry = pairs + 2 + pair * (2 + valuesSize);
        if (Word(entry) == right)
            return entry + 2;
    }
    return 0;
}

int OpenTypeFeature::Kerning(int left, int right) const {
    for (const size_t subtable : m_subtables) {
        const unsigned format = Word(subtable + 4);
        // Each flag below XAdvanceFlag means a word stored before the advance: in format 5 it lies
        // 2 bytes in, in format 4 at the start. The advance is signed.
        if (const size_t values = FindPairValues(subtable, left, right))
            return format & XAdvanceFlag ? int16_t(Word(values + RecordSize(format & (XAdvanceFlag - 1)))) : 0;
    }
    return 0;
}

} // namespace Platform::UI
