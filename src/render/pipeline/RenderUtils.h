// Small services for drawing code: fitting one picture onto another, shader keywords, bounds and debug boxes.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshRenderer.h"

namespace Orvo::Velmora::RenderUtils {

/// The two that keep a side crop the picture; neither pads it.
enum class BlitMode { KeepHeight, KeepWidth, Stretch };
enum class OverScanMode { None, Center };

inline constexpr std::string_view AlphaBlendKeyword = "_ALPHABLEND_ON";

/// The source is read at uv * Scale + Offset.
struct BlitScaleOffset {
    Vec2 Scale{1.0f};
    Vec2 Offset;
};

struct BoundingSphere {
    Vec3 Center;
    float Radius = 0.0f;
};

/// A destination of (0, 0) stands for the display. A source with no area is left as it is.
BlitScaleOffset CalculateBlitScaleOffset(Vec2i inSourceSize, Vec2i inDestinationSize, BlitMode inBlitMode,
                                         OverScanMode inOverScanMode);
/// A missing texture has the size (0, 0).
BlitScaleOffset CalculateBlitScaleOffset(const Texture* inSource, const Texture* inDestination, BlitMode inBlitMode,
                                         OverScanMode inOverScanMode);

void DisableAllKeywords(Material& material);
void EnableKeywords(Material& material, std::span<const ShaderId> keywords);
std::vector<std::string> GetEnabledKeywords(const Material& material);
void SetKeywordState(Material& material, ShaderId keyword, bool state);
/// Enables one and disables the others; an index outside the list disables all.
void ToggleKeywords(Material& material, int selectedIndex, std::span<const ShaderId> keywords);
bool IsTransparent(const Material& material);

/// A sprite's rectangle, given in texels, as x, y, width and height in fractions of its texture.
Vec4 GetUVs(const Texture& texture, const Rect& textureRect);
Bounds GetBounds(std::span<const Ref<MeshRenderer>> meshRenderers);
/// Ritter's: it holds every point, and may be somewhat larger than it need be.
BoundingSphere CalculateBoundingSphere(std::span<const Vec3> points);

void DebugDrawCube(const Quat& rotation, const Vec3& position, const Vec3& extents, Color color, float duration);
void DebugDrawCube(const Transform& transform, const Vec3& extents, Color color, float duration);
void DebugDrawCube(const Mat4& matrix, const Vec3& extents, Color color, float duration);

} // namespace Orvo::Velmora::RenderUtils
