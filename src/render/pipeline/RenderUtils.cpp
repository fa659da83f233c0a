/*
 * Gathers stateless helpers for drawing code. The blit functions turn two sizes into a scale and
 * offset for reading the source: the texture version looks up the sizes, the size version settles
 * the special cases, and FitWidth or FitHeight does the arithmetic. The bounding sphere is built
 * in two passes, a first guess from the extremes and then growth over the points left outside. The
 * rest are short wrappers around materials, bounds and debug drawing.
 */
#include "render/pipeline/RenderUtils.h"

#include "platform/graphics/DebugDraw.h"
#include "platform/graphics/Graphics.h"

namespace Orvo::Velmora::RenderUtils {

REFLECT_ENUM(BlitMode, KeepHeight, KeepWidth, Stretch);
REFLECT_ENUM(OverScanMode, None, Center);

namespace {

/// The offset that centres `shown` pixels within `whole`.
float Centering(float whole, float shown) {
    // As a fraction of the whole: 600 shown of 800 gives 200 / 800 * 0.5 = 0.125.
    return std::abs(whole - shown) / whole * 0.5f;
}

BlitScaleOffset FitWidth(float aspect, Vec2 destination, bool center) {
    // The height the picture would have at full width.
    const float height = std::floor(destination.x / aspect);
    // Too tall, so top and bottom are cropped evenly whatever the overscan mode. Aspect 2 into
    // 1600 x 600 gives height 800, scale 0.75 and offset 0.125, which reads v from 0.125 to 0.875.
    if (height >= destination.y)
        return {{1.0f, destination.y / height}, {0.0f, Centering(height, destination.y)}};
    // Too short to fill the destination, so the sides are cropped after all. Aspect 2 into 1600 x
    // 1000 needs a width of 2000: scale 1600 / 2000 = 0.8, offset 0.1 when centred. Otherwise the
    // offset is 0 and the whole cut falls on the far side.
    return {{destination.x / (aspect * (destination.y - height) + destination.x), 1.0f},
            {center ? Centering(std::floor(aspect * destination.y), destination.x) : 0.0f, 0.0f}};
}

BlitScaleOffset FitHeight(float aspect, Vec2 destination, bool center) {
    const float width = std::floor(aspect * destination.y);
    if (width >= destination.x)
        return {{destination.x / width, 1.0f}, {Centering(width, destination.x), 0.0f}};
    return {{1.0f, destination.y / ((destination.x - width) / aspect + destination.y)},
            {0.0f, center ? Centering(std::floor(destination.x / aspect), destination.y) : 0.0f}};
}

/// Around the two points that lie farthest apart among the extremes of the three axes.
BoundingSphere SphereOfExtremes(std::span<const Vec3> points) {
    BoundingSphere sphere;
    // Below any squared distance, so even a single point, or points that all coincide, set the
    // sphere, with radius 0.
    float widest = -1.0f;
    for (const int axis : {0, 1, 2}) {
        const auto along = [axis](const Vec3& point) { return point[axis]; };
        // Dereferencing the result requires at least one point; CalculateBoundingSphere returns
        // early for none.
        const Vec3 low = *std::ranges::min_element(points, {}, along);
        const Vec3 high = *std::ranges::max_element(points, {}, along);
        if (const float span = Math::DistanceSquared(low, high); span > widest) {
            widest = span;
            sphere = {0.5f * (low + high), 0.5f * std::sqrt(span)};
        }
    }
    return sphere;
}

} // namespace

BlitScaleOffset CalculateBlitScaleOffset(Vec2i inSourceSize, Vec2i inDestinationSize, BlitMode inBlitMode,
                                         OverScanMode inOverScanMode) {
    const bool keepsASide = inBlitMode == BlitMode::KeepHeight || inBlitMode == BlitMode::KeepWidth;
    // Must precede the division below, which a source height of 0 would break.
    if (!keepsASide || inSourceSize.x == 0 || inSourceSize.y == 0 || inSourceSize == inDestinationSize)
        return {};
    const Vec2 destination = inDestinationSize == Vec2i(0) ? Graphics::DisplaySize() : inDestinationSize;
    const float aspect = static_cast<float>(inSourceSize.x) / static_cast<float>(inSourceSize.y);
    const bool center = inOverScanMode == OverScanMode::Center;
    return inBlitMode == BlitMode::KeepWidth ? FitWidth(aspect, destination, center)
                                             : FitHeight(aspect, destination, center);
}

BlitScaleOffset CalculateBlitScaleOffset(const Texture* inSource, const Texture* inDestination, BlitMode inBlitMode,
                                         OverScanMode inOverScanMode) {
    const auto sizeOf = [](const Texture* texture) { return texture ? texture->Size() : Vec2i(0); };
    return CalculateBlitScaleOffset(sizeOf(inSource), sizeOf(inDestination), inBlitMode, inOverScanMode);
}

void DisableAllKeywords(Material& material) {
    material.Keywords.Clear();
}

void EnableKeywords(Material& material, std::span<const ShaderId> keywords) {
    for (const ShaderId keyword : keywords)
        material.Keywords.Enable(keyword);
}

std::vector<std::string> GetEnabledKeywords(const Material& material) {
    std::vector<std::string> names;
    for (const ShaderId keyword : material.Keywords)
        names.push_back(keyword.Name());
    return names;
}

void SetKeywordState(Material& material, ShaderId keyword, bool state) {
    material.Keywords.Set(keyword, state);
}

void ToggleKeywords(Material& material, int selectedIndex, std::span<const ShaderId> keywords) {
    // The index advances once per keyword, so exactly the one at selectedIndex is set to true.
    for (int index = 0; const ShaderId keyword : keywords)
        SetKeywordState(material, keyword, index++ == selectedIndex);
}

bool IsTransparent(const Material& material) {
    // Either sign suffices: a material with the blend keyword counts as transparent even in an
    // earlier queue.
    return material.RenderQueue >= Queues::Transparent || material.Keywords.Contains(AlphaBlendKeyword);
}

Vec4 GetUVs(const Texture& texture, const Rect& textureRect) {
    const Vec2 size = texture.Size();
    // In a 128 x 128 texture, a 32 x 32 rectangle at (64, 0) gives (0.5, 0, 0.25, 0.25).
    return {textureRect.Min() / size, textureRect.Size() / size};
}

Bounds GetBounds(std::span<const Ref<MeshRenderer>> meshRenderers) {
    if (meshRenderers.empty())
        return {};
    // Starts from a real renderer, as growing a default box could draw in space that no renderer
    // covers. The references must all be set.
    Bounds bounds = meshRenderers.front()->WorldBounds();
    for (const Ref<MeshRenderer>& renderer : meshRenderers.subspan(1))
        bounds.Encapsulate(renderer->WorldBounds());
    return bounds;
}

BoundingSphere CalculateBoundingSphere(std::span<const Vec3> points) {
    if (points.empty())
        return {};
    BoundingSphere sphere = SphereOfExtremes(points);
    for (const Vec3& point : points) {
        // Compares squares, so points already inside cost no square root.
        if (Math::DistanceSquared(point, sphere.Center) <= Math::Square(sphere.Radius))
            continue;
        const float distance = Math::Distance(point, sphere.Center);
        // The radius must be updated before the centre, whose formula uses the new one. With
        // centre 0, radius 1 and a point at 3, the radius becomes 2 and the centre (2 * 0 + 1 * 3)
        // / 3 = 1: the sphere now spans -1 to 3, touching the point and the old far side. The
        // distance exceeds the old radius here, so it is not zero.
        sphere.Radius = 0.5f * (sphere.Radius + distance);
        sphere.Center = (sphere.Radius * sphere.Center + (distance - sphere.Radius) * point) / distance;
    }
    return sphere;
}

void DebugDrawCube(const Quat& rotation, const Vec3& position, const Vec3& extents, Color color, float duration) {
    DebugDraw::Box(position, rotation, extents, color, duration);
}

void DebugDrawCube(const Transform& transform, const Vec3& extents, Color color, float duration) {
    DebugDrawCube(transform.Rotation(), transform.Position(), extents, color, duration);
}

void DebugDrawCube(const Mat4& matrix, const Vec3& extents, Color color, float duration) {
    // Takes matrix[2] as forward, matrix[1] as up and matrix[3] as position. Any scale in the
    // matrix is not applied to the extents.
    DebugDrawCube(Math::LookRotation(Vec3(matrix[2]), Vec3(matrix[1])), Vec3(matrix[3]), extents, color, duration);
}

} // namespace Orvo::Velmora::RenderUtils
