/*
 * Checks text from decoding through shaping and wrapping to the glyph's pixels. Most tests shape a
 * string into the fixture's one layout and compare widths, so they need no exact font metrics; the
 * last two feed in broken encodings and a broken font.
 */
#include "platform/ui/UiTest.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/Unicode.h"

namespace Platform::UI {
namespace {

class TextTest : public UiTest {
public:
    const Typeface& Face() { return Assets().Load<Font>("Inter-Bold.otf")->Face; }

    float WidthOf(std::u32string_view text, TextLayout::Style style = {}) {
        Layout.Shape(text, Face(), style);
        return Layout.Width();
    }

    // Holds only the text shaped last, so each WidthOf call replaces the lines and glyphs of the
    // one before.
    TextLayout Layout;
};

TEST_F(TextTest, DigitsShareOneWidthAndLettersAreKerned) {
    // Both have six digits, a colon and a point, so a running clock keeps its width.
    EXPECT_EQ(WidthOf(U"1:11.171"), WidthOf(U"0:48.096"));
    EXPECT_EQ(WidthOf(U"\u200B\u200B7"), WidthOf(U"7"));
    EXPECT_LT(WidthOf(U"AV"), WidthOf(U"A") + WidthOf(U"V") - 0.02f);
    EXPECT_EQ(WidthOf(U"étapeżя", {.Capitals = true}), WidthOf(U"ÉTAPEŻЯ"));
}

TEST_F(TextTest, MarkupTintsUnlessItIsOffOrMalformed) {
    const std::u32string_view text = U"a<color=#FF0000>b</color>c";
    EXPECT_EQ(WidthOf(U"abc"), WidthOf(text, {.Markup = true}));
    // EXPECT_EQ may evaluate its operands in either order, so the marked text is shaped again
    // before its glyphs are read.
    WidthOf(text, {.Markup = true});
    const auto glyphs = Layout.GlyphsOf(Layout.Lines()[0]);
    EXPECT_TRUE(!glyphs[0].Tint && glyphs[1].Tint == Color::Red && !glyphs[2].Tint);
    EXPECT_GT(WidthOf(text), 10.0f);
    // A bad colour and an unclosed tag stay visible as plain characters.
    EXPECT_EQ(WidthOf(U"<color=#GG>b<color=", {.Markup = true}), WidthOf(U"<color=#GG>b<color="));
}

TEST_F(TextTest, LinesBreakAtSpacesAndInsideOnlyAnOverlongWord) {
    const float limit = WidthOf(U"000 0");
    WidthOf(U"000 0 000\n0000000");
    Layout.Wrap(limit);
    std::vector<size_t> lengths;
    for (const TextLayout::Line& line : Layout.Lines())
        lengths.push_back(line.End - line.First);
    // The spaces and the newline at the breaks are not counted; the seven zeros split after four,
    // as a fifth is wider than the limit's space.
    EXPECT_THAT(lengths, testing::ElementsAre(5, 3, 4, 3));
}

TEST_F(TextTest, BuffersEndAtNulAndBadEncodingsAreReplaced) {
    Label label;
    // The flag takes two units, so the five include the NUL and the x that must be dropped.
    label.SetCharacters(std::u16string_view(u"\U0001F3C1é\0x", 5));
    EXPECT_EQ(label.Text, "\U0001F3C1é");
    label.SetCharacters(std::array<char16_t, 2>{u'a', 0xD800});
    EXPECT_EQ(label.Text, "a\uFFFD");

    std::u32string decoded;
    Decode("\x80z\xE2\x82", decoded);
    // The cut-off sequence of two bytes gives one replacement, not two.
    EXPECT_EQ(decoded, U"\uFFFDz\uFFFD");
}

TEST_F(TextTest, ADamagedFontIsReportedAndShowsBoxes) {
    WriteFile("bad.otf", "not a font");
    const Asset<Font> font = Assets().Load<Font>("bad.otf");
    EXPECT_EQ(TakeErrors("bad.otf"), 1);
    EXPECT_FALSE(GlyphAtlas().Find(font->Face, font->Face.Find(U'A').Index, 20.0f, 0).Pixels.IsEmpty());
}

} // namespace
} // namespace Platform::UI
