// The layers that the IO system wraps around the bytes of every file. The reader must use the writer's list.
#pragma once

#include "core/io/Error.h"
#include "platform/device/Bytes.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class IOBufferTransformer : public Component {
public:
    [[nodiscard]] virtual MaybeError Transform(ByteView data, Bytes& transformedData) const = 0;
    [[nodiscard]] virtual MaybeError ReverseTransform(ByteView transformedData, Bytes& data) const = 0;
};

class GzipBufferTransformer final : public IOBufferTransformer {
public:
    MaybeError Transform(ByteView data, Bytes& transformedData) const override;
    MaybeError ReverseTransform(ByteView transformedData, Bytes& data) const override;
};

/// Follows the bytes with their MD5 digest. It shows damage; it does not stop tampering.
class MD5ChecksumBufferTransformer final : public IOBufferTransformer {
public:
    MaybeError Transform(ByteView data, Bytes& transformedData) const override;
    MaybeError ReverseTransform(ByteView transformedData, Bytes& data) const override;
};

} // namespace Orvo::Velmora
