/*
 * Works out the matrix that takes a point in the world to its place in the thrown picture, and
 * keeps the pictures and frustum settings behind it. The mode picks which pair of pictures the
 * getters, the aspect and IsValid look at. The matrix is stored, not computed on demand: after a
 * move, a new picture or a changed setting, GetVPMatrix gives the old one until UpdateMatrix runs.
 * SetTextures and SetSprites refresh the aspect only.
 */
#include "visuals/customizators/CustomizatorProjector.h"

#include "platform/graphics/DebugDraw.h"

namespace Orvo::Velmora {

REFLECT_ENUM(CustomizatorProjector::Mode, Texture, Sprite);
REFLECT(CustomizatorProjector, Component) {
    FIELD(ProjectionMode);
    FIELD(Albedo);
    FIELD(Specular);
    FIELD(SpriteAlbedo);
    FIELD(SpriteSpecular);
    FIELD(Color);
    FIELD(Near);
    FIELD(Far);
    FIELD(FOV);
    FIELD(Aspect);
    FIELD(AutoAspectToTextureAspect);
    FIELD(Orthographic);
    FIELD(OrthographicSize);
}

// Halves, then shifts by a half: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
const Mat4 CustomizatorProjector::CorrectionMatrix = Math::Compose(Vec3(0.5f), Math::Identity, Vec3(0.5f));

namespace {

float AspectOf(const Asset<Texture>& texture) {
    // A picture of 1024 by 512 gives 2. The height check keeps an empty texture from dividing by
    // zero.
    return texture && texture->Height() > 0
               ? static_cast<float>(texture->Width()) / static_cast<float>(texture->Height())
               : 1.0f;
}

} // namespace

void CustomizatorProjector::UpdateAspect() {
    if (AutoAspectToTextureAspect)
        Aspect = AspectOf(ProjectionMode == Mode::Sprite ? SpriteAlbedo : Albedo);
}

void CustomizatorProjector::UpdateMatrix() {
    Mat4 projection;
    if (Orthographic) {
        // With an Aspect of 2 and an OrthographicSize of 10, the frustum spans -20 to 20 across
        // and -10 to 10 up. The NO variants give depths from -1 to 1, the range CorrectionMatrix
        // expects.
        projection = glm::orthoLH_NO(-Aspect * OrthographicSize, Aspect * OrthographicSize, -OrthographicSize,
                                     OrthographicSize, Near, Far);
    } else {
        // Turned half round about its axis, as the picture is seen from behind the lantern.
        projection = glm::perspectiveLH_NO(FOV * Math::DegToRad, Aspect, Near, Far) *
                     Math::Compose(Math::Zero, Math::Identity, Vec3(-1.0f, -1.0f, 1.0f));
    }
    // Read from the right: world to projector, to clip space, to 0 to 1. For the orthographic
    // numbers above, a point 10 m to the right lands at 0.5 in clip space and so at 0.75 of the
    // width. In perspective the result must still be divided by its w.
    ViewProjectionMatrix = CorrectionMatrix * projection * GetTransform().WorldToLocal();
}

Vec4 CustomizatorProjector::GetRegion() const {
    // A sprite is a whole picture of its own here.
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

Asset<Texture> CustomizatorProjector::GetAlbedoTexture() const {
    return ProjectionMode == Mode::Sprite ? SpriteAlbedo : Albedo;
}

Asset<Texture> CustomizatorProjector::GetSpecularTexture() const {
    return ProjectionMode == Mode::Sprite ? SpriteSpecular : Specular;
}

void CustomizatorProjector::SetTextures(Asset<Platform::Texture> Texture, Asset<Platform::Texture> inSpecular) {
    // The mode and the picture must be set before UpdateAspect, which reads both. Null textures
    // give an aspect of 1 and make IsValid false.
    ProjectionMode = Mode::Texture;
    Albedo = std::move(Texture);
    Specular = std::move(inSpecular);
    UpdateAspect();
}

void CustomizatorProjector::SetSprites(Asset<Sprite> inAlbedo, Asset<Sprite> inSpecular) {
    ProjectionMode = Mode::Sprite;
    SpriteAlbedo = std::move(inAlbedo);
    SpriteSpecular = std::move(inSpecular);
    UpdateAspect();
}

void CustomizatorProjector::CopyFrom(const CustomizatorProjector& SourceProjector) {
    AssignFieldsAbove(typeid(Component), *this, SourceProjector);
}

bool CustomizatorProjector::IsValid() const {
    // A projector with only an albedo is not valid; LiveryDecalBaker passes the same texture twice
    // for that reason.
    return ProjectionMode == Mode::Sprite ? SpriteAlbedo && SpriteSpecular : Albedo && Specular;
}

void CustomizatorProjector::DrawFrustum() const {
    const Transform& transform = GetTransform();
    if (Orthographic) {
        const Vec3 size(2.0f * OrthographicSize * Aspect, 2.0f * OrthographicSize, Far - Near);
        // The box is centred midway between the planes: at 50.05 m for a Near of 0.1 and a Far of
        // 100.
        DebugDraw::Box(transform.TransformPoint({0.0f, 0.0f, 0.5f * (Far + Near)}), transform.Rotation(), 0.5f * size);
        return;
    }
    const auto corner = [&](float depth, float x, float y) {
        // The half height grows with depth: at 60 degrees it is about 5.77 m at a depth of 10 m.
        const float halfHeight = depth * std::tan(0.5f * FOV * Math::DegToRad);
        return transform.TransformPoint({x * halfHeight * Aspect, y * halfHeight, depth});
    };
    for (const auto& [x, y] : {std::pair(-1.0f, -1.0f), {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        DebugDraw::Line(corner(Near, x, y), corner(Far, x, y));
        // (-y, x) is the corner a quarter turn on, so (-1, -1) leads to (1, -1), and the four
        // rounds close both rectangles.
        DebugDraw::Line(corner(Near, x, y), corner(Near, -y, x));
        DebugDraw::Line(corner(Far, x, y), corner(Far, -y, x));
    }
}

} // namespace Orvo::Velmora
