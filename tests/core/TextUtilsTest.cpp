/*
 * Pins down the edge cases of the text, texture and process helpers: buffers that are too small,
 * signs, rounding, extreme numbers, and missing programs or parameters. The number writers fill
 * buffers owned by the caller, and the tests check what is left in them when a value does not fit.
 */
#include "core/util/GameUtils.h"
#include "core/util/ShellUtils.h"
#include "core/util/StringUtils.h"
#include "platform/device/Application.h"
#include "platform/graphics/Texture.h"

#include <gmock/gmock.h>

namespace Orvo::Utils {
namespace {

using namespace StringUtils;
using namespace std::string_literals;

TEST(StringUtils, WritesNumbersOnlyWhereTheyFit) {
    // The sign is dropped and short numbers are padded with zeros. A number with too many digits
    // leaves the buffer untouched, and so does INT_MIN, whose magnitude does not fit an int.
    for (const auto& [number, expected] : {std::pair(7, "07"), {-5, "05"}, {123, "??"}, {INT_MIN, "??"}}) {
        std::string buffer = "??";
        NumberToCharArray(number, buffer);
        EXPECT_EQ(buffer, expected);
    }
    // 123.5 with three decimals needs seven characters and only six are there, so nothing is
    // written and the length is 0.
    std::string buffer = "??????";
    EXPECT_EQ(FloatToCharArray(123.5f, 3, buffer), 0);
    EXPECT_EQ(buffer, "??????");
    // Decimals are cut off, not rounded, and the rest of the buffer is filled with nulls.
    EXPECT_EQ(FloatToCharArray(3.079f, 2, buffer), 4);
    EXPECT_EQ(buffer, "3.07\0\0"s);
    // Asking for no decimals still writes ".0", and 12.9 stays 12.
    EXPECT_EQ(FloatToCharArray(12.9f, 0, buffer), 4);
    EXPECT_EQ(buffer, "12.0\0\0"s);
}

TEST(StringUtils, KnowsOrdinalsSizesAndFileSafeBase64) {
    for (const auto& [number, expected] :
         {std::pair(1, "st"), {22, "nd"}, {103, "rd"}, {13, "th"}, {112, "th"}, {0, "??"}}) {
        std::string buffer = "??";
        GetOrdinalSuffix(number, buffer);
        EXPECT_EQ(buffer, expected) << number;
    }
    EXPECT_EQ(ByteSizeString(0, 1), "0.0 bytes");
    // 1023 bytes already move up to KB, because 1023 / 1024 rounds to 1.0.
    EXPECT_EQ(ByteSizeString(1023, 1), "1.0 KB");
    EXPECT_EQ(ByteSizeString(5 << 20, 0), "5 MB");
    EXPECT_EQ(ByteSizeString(-2048, 3), "-2.0 KB");
    // The magnitude of INT64_MIN, 2^63 or 8 * 2^60, does not fit an int64_t, so simply negating
    // the value would overflow.
    EXPECT_EQ(ByteSizeString(INT64_MIN, 1), "-8.0 EB");
    EXPECT_THROW(ByteSizeString(1, -1), std::out_of_range);
    // Plain Base64 gives "YWI/YWI+"; the slash becomes a dash and the plus an underscore.
    EXPECT_EQ(Base64EncodeSafePath("ab?ab>"), "YWI-YWI_");
}

TEST(StringUtils, ConcatenatesTheBuffersAsTheyAreNow) {
    std::array minutes{'0', '0'};
    std::array seconds{'1', '2'};
    NumberTextConcat concat(2, ':');
    concat.EnqueueTokens({minutes, seconds});
    std::array<char, 6> text{};
    // Written after the tokens were queued: the concatenation reads the buffers when it is called,
    // so it shows 05 and not 00.
    NumberToCharArray(5, minutes);
    EXPECT_EQ(concat.ConcatenateNumbersNullDelimited(text), "05:12");
    // Five characters leave no room for the closing null, so the result is empty.
    EXPECT_EQ(concat.ConcatenateNumbersNullDelimited(std::span(text).first(5)), "");

    // One heading zero goes from each token, so "05" becomes "5" while "00" keeps a "0".
    concat.SkipHeadingChar = '0';
    NumberToCharArray(0, seconds);
    concat.ConcatenateNumbersNullDelimited(text);
    EXPECT_STREQ(text.data(), "5:0");
}

TEST(GameUtils, EncodesATextureByTheAddressEnding) {
    const Texture texture(Image(2, 1, Color::Red));
    EXPECT_EQ(DecodeImage(AsText(GameUtils::GetTextureBytes(texture, "a.png").value())).At(1, 0), Color::Red);
    EXPECT_TRUE(GameUtils::GetTextureBytes(texture, "a.tga"));
    EXPECT_FALSE(GameUtils::GetTextureBytes(texture, "a.PNG"));
}

TEST(ShellUtils, CapturesAProgramThatFloodsItsErrorPipeFirst) {
    std::string output;
    // 300,000 bytes are more than a pipe usually holds, so a reader that waited for the end of
    // standard output first would block along with the child. Standard output comes first in the
    // result, although the errors were written earlier.
    ASSERT_TRUE(ShellUtils::RunProcess("/", "sh", R"(-c "head -c 300000 /dev/zero >&2; pwd")", output));
    EXPECT_TRUE(output == "/\n" + std::string(300'000, '\0'));
    EXPECT_FALSE(ShellUtils::RunProcess("", "no-such-program", "", output));

    ShellUtils::Process process;
    ASSERT_TRUE(ShellUtils::RunProcess("", "sh", R"(-c "exit 3")", process));
    EXPECT_EQ(process.WaitForExit(), 3);
}

TEST(ShellUtils, FindsCommandLineParameters) {
    Application::Configure({.Arguments = {"-track", "ring", "-last"}});
    EXPECT_EQ(ShellUtils::GetCommandLineParam("-track"), "ring");
    EXPECT_THAT([] { ShellUtils::GetCommandLineParam("-x"); },
                testing::ThrowsMessage<std::runtime_error>("No -x param specified!"));
    EXPECT_THAT([] { ShellUtils::GetCommandLineParam("-last"); },
                testing::ThrowsMessage<std::runtime_error>("Param value index for key:-last out of bounds"));
    // The configuration is not tied to this test, so the arguments are reset for the tests that
    // follow.
    Application::Configure({});
}

} // namespace
} // namespace Orvo::Utils
