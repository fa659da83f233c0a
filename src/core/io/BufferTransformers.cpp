/*
 * Packs bytes with gzip or appends an MD5 digest to them, and undoes either on the way back. Each
 * call reads one buffer and fills another. Compressing and appending cannot report an error here;
 * unpacking and checking can, and then leave the output untouched.
 */
#include "core/io/BufferTransformers.h"

#include "platform/device/Crypto.h"
#include "platform/device/Gzip.h"

namespace Orvo::Velmora {

REFLECT(IOBufferTransformer, Component) {}
REFLECT(GzipBufferTransformer, IOBufferTransformer) {}
REFLECT(MD5ChecksumBufferTransformer, IOBufferTransformer) {}

MaybeError GzipBufferTransformer::Transform(ByteView data, Bytes& transformedData) const {
    transformedData = Gzip::Compress(data);
    return std::nullopt;
}

MaybeError GzipBufferTransformer::ReverseTransform(ByteView transformedData, Bytes& data) const {
    std::optional<Bytes> unpacked = Gzip::Decompress(transformedData);
    if (!unpacked)
        return Error{Error::Codes::InvalidData, "Invalid gzip stream"};
    data = std::move(*unpacked);
    return std::nullopt;
}

MaybeError MD5ChecksumBufferTransformer::Transform(ByteView data, Bytes& transformedData) const {
    const Crypto::Md5Digest digest = Crypto::Md5(data);
    transformedData.assign(data.begin(), data.end());
    transformedData.insert(transformedData.end(), digest.begin(), digest.end());
    return std::nullopt;
}

MaybeError MD5ChecksumBufferTransformer::ReverseTransform(ByteView transformedData, Bytes& data) const {
    constexpr size_t DigestSize = std::tuple_size_v<Crypto::Md5Digest>;
    // Shorter input cannot hold a digest, and the subtraction below would wrap around. With 20
    // bytes, the first 4 are content and the last 16 the digest; exactly 16 bytes stand for empty
    // content.
    if (transformedData.size() >= DigestSize) {
        const ByteView content = transformedData.first(transformedData.size() - DigestSize);
        if (std::ranges::equal(Crypto::Md5(content), transformedData.last(DigestSize))) {
            data.assign(content.begin(), content.end());
            return std::nullopt;
        }
    }
    return Error{Error::Codes::InvalidChecksum, "Invalid checksum"};
}

} // namespace Orvo::Velmora
