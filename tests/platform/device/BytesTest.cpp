/*
 * Checks checksums, digests, Base64 and gzip against known results and round trips, and makes the
 * decoders refuse input that is cut short, wrongly padded or followed by more.
 */
#include "platform/device/Crypto.h"
#include "platform/device/Gzip.h"

#include <gmock/gmock.h>

namespace Platform {
namespace {

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(Crypto::Crc32({}), 0u);
    // The second argument carries the CRC of the bytes before, so two pieces give the checksum of
    // "123456789".
    EXPECT_EQ(Crypto::Crc32(AsBytes("6789"), Crypto::Crc32(AsBytes("12345"))), 0xCBF43926u);
    EXPECT_EQ(ToHex(Crypto::Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Crypto::Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Crypto::HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_THAT(Crypto::RandomUuid(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4...-[89ab]...-[0-9a-f]{12}"));
}

TEST(Base64, MatchesThePublishedVectorsAndRefusesMalformedText) {
    for (const auto& [text, encoded] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(AsBytes(text)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), ToBytes(text));
    }
    // Covers missing, short and excess padding, data after the padding and a character outside the
    // alphabet.
    for (const char* bad : {"Z", "Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9*", "="})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(Gzip, AcceptsOnlyOneWholeStreamWithinTheLimit) {
    EXPECT_EQ(Gzip::Decompress(Gzip::Compress({})), Bytes());
    const Bytes noise = Crypto::RandomBytes(50'000);
    EXPECT_EQ(Gzip::Decompress(Gzip::Compress(noise)), noise);

    // A run of one letter packs small, which keeps the loop over its prefixes short. Unpacked, it
    // is one byte over the limit of 49,999.
    Bytes packed = Gzip::Compress(Bytes(50'000, 'x'));
    EXPECT_FALSE(Gzip::Decompress(packed, 49'999));
    for (size_t size = 0; size < packed.size(); ++size)
        EXPECT_FALSE(Gzip::Decompress(ByteView(packed).first(size))) << size;
    packed.push_back(0);
    EXPECT_FALSE(Gzip::Decompress(packed));
}

} // namespace
} // namespace Platform
