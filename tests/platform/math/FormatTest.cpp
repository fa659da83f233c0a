/*
 * Pins down how values turn into text and how text turns back into values. The first tests give
 * ToText and Format literal patterns and compare whole strings; the later ones push TimeSpan and
 * DateTime to their limits and send math types through YAML. ExpectWrittenAs reads both a
 * handwritten form and the writer's own output through Read, and compares values, so the writer is
 * free to choose a different notation from the one in the test.
 */
#include "platform/math/Format.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/reflect/Values.h"

#include <gmock/gmock.h>

namespace Platform {
namespace {

TEST(Format, ShowsEachKindOfValue) {
    const TimeSpan lap = TimeSpan::FromSeconds(83.4565);
    const DateTime evening(2024, 2, 29, 21, 5, 9);
    const struct {
        FormatArgument Value;
        const char* Pattern;
        const char* Expected;
    } cases[] = {
        {7, "00", "07"},
        {-7, "D3", "-007"},
        {0, "D", "0"},
        {255, "x2", "ff"},
        {1234567, "N0", "1,234,567"},
        {999.995f, "n2", "1,000.00"},
        {2.675f, "F2", "2.68"},
        {0.5, "F0", "1"},
        {0.0006, "F3", "0.001"},
        {-0.0004f, "F3", "0.000"},
        {0.125f, "P0", "13%"},
        {0.0f, "P0", "0%"},
        {0.1f, "", "0.1"},
        {3.0f, "", "3"},
        {Math::Infinity, "F1", "Infinity"},
        {1234.5f, "#,##0.0# km", "1,234.5 km"},
        {-1.26, "+0.0;-0.0;level", "-1.3"},
        {0.01, "+0.0;-0.0;level", "level"},
        {1.5f, "D2", "1.5"},
        {true, "", "True"},
        {Vec2(1, -2), "", "(1.00, -2.00)"},
        {lap, R"(mm\:ss\.fff)", "01:23.457"},
        {-TimeSpan::FromHours(25), "", "-1.01:00:00"},
        {evening, "[yyyy-MM-dd hh:mm:ss]", "[2024-02-29 09:05:09]"},
        {evening, "ddd d MMMM 'at' H:mm", "Thu 29 February at 21:05"},
    };
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(ToText(value, pattern), expected) << pattern;
}

// The é takes two bytes in UTF-8 but counts as one character for alignment, hence two spaces to
// fill a width of 3. A malformed item comes back unchanged instead of throwing.
TEST(Format, FillsItemsAndLeavesBadOnesAsTheyStand) {
    EXPECT_EQ(Format("{1}/{0:D2} {{x}} [{1,3}|{1,-3}]", 4, "é"), "é/04 {x} [  é|é  ]");
    for (const char* bad : {"{1}", "{-1}", "{", "}", "{0", "{}", "{name}", "{0:Q}", "{0:F100}", "{0,99999999}"})
        EXPECT_EQ(Format(bad, 4), bad);
}

TEST(TimeSpan, RoundsToMillisecondsAndStopsAtItsEnds) {
    // 2.5 ms rounds away from zero to 3 ms, at 10,000 ticks each.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 30'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-2.5).Milliseconds(), -3);
    EXPECT_EQ(TimeSpan::FromSeconds(Math::MaxFloat) + TimeSpan::FromDays(1), TimeSpan::MaxValue);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST(DateTime, ReadsIsoDatesAndRefusesImpossibleOnes) {
    // 03:46:40.5 at +02:00 is 01:46:40.5 UTC, and UnixSeconds drops the half second.
    EXPECT_EQ(DateTime::Parse("2001-09-09T03:46:40.5+02:00")->UnixSeconds(), 1'000'000'000);
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01x", "99999999999-01-01"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

template<class T>
T Read(std::string_view yaml) {
    return FromData<T>(DataNode::ParseYaml(yaml, "test.yaml"));
}

template<class T>
void ExpectWrittenAs(const T& value, std::string_view yaml) {
    EXPECT_TRUE(Read<T>(yaml) == value) << yaml;
    EXPECT_TRUE(Read<T>(WriteData(value).ToYaml()) == value) << yaml;
}

TEST(MathValues, AreReadFromDataAndWrittenBack) {
    // A third number in a key stands for both slopes, so [0, 1, 2] equals {0, 1, 2, 2}.
    Curve looping = Curve::FromKeys({{0, 1, 2, 2}, {1, 2, 3, 4}});
    looping.Wrap = Curve::WrapMode::Loop;
    ExpectWrittenAs(looping, "{keys: [[0, 1, 2], [1, 2, 3, 4]], wrap: Loop}");
    ExpectWrittenAs(Curve{{0, 0}, {1, 3}, {2, 4}}, "[[0, 0], [1, 3], [2, 4]]");
    ExpectWrittenAs(Gradient{{{0, Color::Red}, {1, Color::Blue}}}, "[[0, '#ff0000'], [1, [0, 0, 1]]]");
    ExpectWrittenAs(Rect{1, 2, 3, 4}, "[1, 2, 3, 4]");
    ExpectWrittenAs(Bounds({1, 2, 3}, {4, 5, 6}), "{Center: [1, 2, 3], Size: [4, 5, 6]}");
    ExpectWrittenAs(TimeSpan::FromSeconds(83.456), "1:23.456");
    ExpectWrittenAs(TimeSpan::FromSeconds(-1.5), "-1.5");
    ExpectWrittenAs(TimeSpan::MaxValue, ".inf");
    ExpectWrittenAs(DateTime(2031, 5, 17), "2031-05-17");

    EXPECT_THROW(Read<Curve>("[[1, 0], [1, 2]]"), DataError);
    EXPECT_THROW(Read<Color>("[1, 0]"), DataError);
    EXPECT_THROW(Read<TimeSpan>("1:75"), DataError);
}

} // namespace
} // namespace Platform
