// A box of the scene whose surroundings are captured as one cube of pictures, for the shiny materials inside it.
//
// A realtime probe draws its six faces from its centre when asked (RenderProbe), or once when it is enabled, or
// again as soon as the last drawing ends, by its refresh mode; its time slicing spreads a drawing over one frame or
// several. The faces go into a cube of its own that the materials do not see until the drawing is whole, so that a
// half-drawn cube never shows. A baked or custom probe shows the cube that it is given.
//
// A renderer whose probe use is not off takes, of the enabled probes whose boxes hold its centre, the most important,
// and of those the smallest; without one it mirrors the scene's custom cubemap, or else the sky's colours.
#pragma once

#include "platform/graphics/ShaderValues.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera;

enum class ReflectionProbeMode { Baked, Realtime, Custom };
enum class ReflectionProbeRefreshMode { OnAwake, EveryFrame, ViaScripting };
/// All six faces in one frame and their levels in the next; one face a frame, the levels with the last; or the
/// whole cube in one frame.
enum class ReflectionProbeTimeSlicingMode { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };
enum class ReflectionProbeClearFlags { Skybox, SolidColor };

class ReflectionProbe final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The box in the world: centred on the object's position moved by Center, of Size. The object's rotation and scale
    /// play no part.
    Bounds WorldBounds() const { return {GetTransform().Position() + Center, Size}; }

    /// Asks for a drawing of the cube and gives its id, which IsFinishedRendering then answers for. A drawing that is
    /// asked for while another runs starts when that one ends.
    int RenderProbe();
    bool IsFinishedRendering(int renderId) const { return renderId <= m_finished; }

    /// The cube that the materials see: the last whole drawing, or the given one of a baked or custom probe. None
    /// before there is any.
    Asset<Platform::Texture> ShownTexture() const;
    Vec3 Size{10.0f};     ///< Metres.
    Vec3 Center;          ///< From the object's position.
    int Resolution = 128; ///< The edge of each picture, in pixels.
    bool Hdr = true;      ///< Linear light in floating point, where the device can draw it.
    ReflectionProbeMode Mode = ReflectionProbeMode::Baked;
    ReflectionProbeRefreshMode RefreshMode = ReflectionProbeRefreshMode::OnAwake;
    ReflectionProbeTimeSlicingMode TimeSlicingMode = ReflectionProbeTimeSlicingMode::AllFacesAtOnce;
    ReflectionProbeClearFlags ClearFlags = ReflectionProbeClearFlags::Skybox;
    Color BackgroundColor{0.19f, 0.3f, 0.47f};
    LayerMask CullingMask = LayerMask::All();
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool BoxProjection = false; ///< Mirrors what is near as standing on the box's walls, not at infinity.
    int Importance = 1;         ///< The higher wins where boxes overlap.
    float Intensity = 1.0f;
    Asset<Platform::Texture> BakedTexture;       ///< What a baked probe shows; a cube.
    Asset<Platform::Texture> CustomBakedTexture; ///< What a custom probe shows; a cube.

    // For the pipeline.
    struct Drawing {
        int Id = 0;
        int NextFace = 0;    ///< 6 once every face is drawn.
        bool Levels = false; ///< The levels are made, so the drawing is whole.
    };
    /// The drawing under way, after starting the next one that is due; none when nothing is due.
    Drawing* DueDrawing();
    /// The cube that the drawing goes into, made anew when it is missing or of another kind.
    RenderTexture& DrawingCube(const RenderTextureDescriptor& descriptor);
    /// Ends the drawing under way. A drawn cube becomes the one that the materials see; without drawing (where
    /// nothing is drawn, or realtime probes are off) the id is answered and the cube stays as it was.
    void FinishDrawing(bool drawn);
    /// The camera that draws the faces, made on first use.
    Camera& FaceCamera();
    /// What the materials read of this probe, brought up to date.
    const ShaderValues& Values();

private:
    int m_requested = 0;
    int m_finished = 0;
    bool m_awakeDrawn = false;
    std::optional<Drawing> m_drawing;
    Asset<RenderTexture> m_front;
    Asset<RenderTexture> m_back;
    Ref<Camera> m_camera;
    ShaderValues m_values;
};

/// The face of a cube that a camera facing along `forward` draws: its up axis, so that the cube is read with the
/// world's directions (see shaders/include/probe.glsl). Faces are in the cube's order.
struct CubeFace {
    Vec3 Forward;
    Vec3 Up;
};
extern const std::array<CubeFace, 6> CubeFaces;

} // namespace Platform
