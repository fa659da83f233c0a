/*
 * Evaluates a curve directly or bakes it into a texture on demand, with the same rules for empty
 * and looping curves in both. GetTexture creates the strip on first use and refills it only while
 * m_dirty is set, so code that writes the public fields has to call SetDirty afterwards.
 */
#include "render/postprocess/TextureCurve.h"

#include "platform/reflect/Reflect.h"

#include <cstring>

namespace Orvo::Velmora {

REFLECT(TextureCurve) {
    FIELD(Curve);
    FIELD(ZeroValue);
    FIELD(Loop);
    FIELD(Bounds);
}

TextureCurve::TextureCurve(Platform::Curve curve, float zeroValue, bool loop, Vec2 bounds)
    : Curve(std::move(curve)), ZeroValue(zeroValue), Loop(loop), Bounds(bounds) {}

TextureCurve::TextureCurve(const TextureCurve& other)
    : Curve(other.Curve), ZeroValue(other.ZeroValue), Loop(other.Loop), Bounds(other.Bounds) {}

TextureCurve& TextureCurve::operator=(const TextureCurve& other) {
    Curve = other.Curve;
    ZeroValue = other.ZeroValue;
    Loop = other.Loop;
    Bounds = other.Bounds;
    // The strip is kept and only marked stale, so the next GetTexture refills the same texture.
    SetDirty();
    return *this;
}

Platform::Curve TextureCurve::Extended() const {
    const float range = Bounds.y - Bounds.x;
    if (!Loop || Curve.IsEmpty() || range <= 0.0f)
        return Curve;
    std::vector<CurveKey> keys = Curve.Keys();
    CurveKey before = keys.back(), after = keys.front();
    // With bounds 0 to 1 and keys at 0.2 and 0.9, the last key is repeated at -0.1 and the first
    // at 1.2, so the curve has a segment across each bound.
    before.Time -= range;
    after.Time += range;
    keys.insert(keys.begin(), before);
    keys.push_back(after);
    return Platform::Curve::FromKeys(std::move(keys));
}

float TextureCurve::Evaluate(float time) const {
    if (Curve.IsEmpty())
        return ZeroValue;
    const float range = Bounds.y - Bounds.x;
    if (!Loop || range <= 0.0f)
        return Curve.Evaluate(time);
    // Brings the time into the bounds first: with bounds 0 to 1, a time of 1.25 is read at 0.25.
    return Extended().Evaluate(Bounds.x + Math::Repeat(time - Bounds.x, range));
}

const Asset<Texture>& TextureCurve::GetTexture() {
    if (!m_texture) {
        m_texture = MakeAsset<Texture>(k_Precision, 1, TextureFormat::Rgba16F);
        m_texture->SetAssetName("Texture Curve");
        m_dirty = true;
    }
    if (!std::exchange(m_dirty, false)) [[likely]]
        return m_texture;

    // Built once here, as it copies all the keys.
    const Platform::Curve extended = Extended();
    const float range = Bounds.y - Bounds.x;
    const std::span<uint8_t> bytes = m_texture->EditBytes();
    for (int i = 0; i < k_Precision; ++i) {
        // Dividing by 127 puts texel 0 on the lower bound and texel 127 exactly on the upper one.
        const float time = Bounds.x + range * static_cast<float>(i) / static_cast<float>(k_Precision - 1);
        float value = ZeroValue;
        if (!Curve.IsEmpty())
            value = Loop && range > 0.0f ? extended.Evaluate(time) : Curve.Evaluate(time);
        const float texel[4] = {value, value, value, 1.0f};
        std::memcpy(bytes.data() + i * sizeof texel, texel, sizeof texel);
    }
    return m_texture;
}

void TextureCurve::Release() {
    m_texture = nullptr;
    m_dirty = true;
}

} // namespace Orvo::Velmora
