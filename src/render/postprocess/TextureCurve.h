// A curve that a shader samples: evaluated across its bounds into a strip of texels, baked again once it is dirty.
//
// Without keys it holds its zero value. A looping curve (hue against something) wraps round its bounds, so the
// segment past its last key runs on into its first.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Curve.h"

namespace Orvo::Velmora {

class TextureCurve {
public:
    static constexpr int k_Precision = 128; ///< Texels in the strip.

    TextureCurve() = default;
    TextureCurve(Platform::Curve curve, float zeroValue, bool loop, Vec2 bounds);
    /// A copy bakes its own strip.
    TextureCurve(const TextureCurve& other);
    TextureCurve& operator=(const TextureCurve& other);

    float Evaluate(float time) const;
    /// The strip, in the red channel of a floating-point texture of k_Precision x 1, from the lower bound to the
    /// upper one.
    const Asset<Texture>& GetTexture();
    /// After a change of the fields, so that the next GetTexture bakes.
    void SetDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    /// Lets go of the strip.
    void Release();

    Platform::Curve Curve;
    float ZeroValue = 0.0f;
    bool Loop = false;
    Vec2 Bounds{0.0f, 1.0f};

private:
    /// With the wrapped neighbours of the first and last keys, when looping.
    Platform::Curve Extended() const;

    Asset<Texture> m_texture;
    bool m_dirty = true;
};

} // namespace Orvo::Velmora
