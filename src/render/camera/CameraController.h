// Places one camera every frame, after everything else has moved, by running the modifiers on the camera's own object
// over a pose record. Some modifiers place the base pose; the others add an offset to it.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

/// How far to move towards a target so that the share `damping` of the gap is left after a second, at any frame rate.
inline float DampingFactor(float damping, float deltaTime) {
    return Math::Clamp01(1.0f - std::pow(damping, deltaTime));
}

class CameraController : public Component {
public:
    enum class TimeMode { Scaled, Unscaled, Smooth };

    struct CameraData {
        Ref<Transform> world; ///< The base pose, kept from frame to frame.
        float fov = 0.0f;     ///< Vertical, in degrees; kept likewise.
        Ref<Transform> local; ///< An offset under `world`, cleared before every pass.
        float localFOV = 0.0f;
    };

    class ICameraModifier {
    public:
        /// So that modifiers name the pose record briefly; outside them it is CameraController::CameraData, apart
        /// from the pipeline's camera description.
        using CameraData = CameraController::CameraData;

        virtual ~ICameraModifier() = default;

        /// Goes straight to the steady pose, with no smoothing.
        virtual void Reset(CameraData& data) = 0;
        virtual void Modify(float deltaTime, CameraData& data) = 0;
    };

    /// The controller runs it while its enabled flag is set, in the order of the components.
    class CameraModifier : public Component, public ICameraModifier {
    public:
        void Reset(CameraData& data) override { Modify(0.0f, data); }
        /// None unbinds.
        void SetController(Ref<CameraController> controller);

    protected:
        virtual void Bind() {}
        virtual void Unbind() {}

        Ref<CameraController> Controller;
    };

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    const std::vector<Ref<CameraModifier>>& GetModifiers() const { return Modifiers; }
    /// The first modifier whose class is `type` or a base of it.
    Ref<CameraModifier> GetModifier(const ClassInfo& type) const;
    /// The first modifier that is a T.
    template<class T>
    Ref<T> GetModifier() const {
        for (const Ref<CameraModifier>& modifier : Modifiers)
            if (const Ref<T> match = modifier.As<T>())
                return match;
        return nullptr;
    }
    /// A change resets the whole pipeline.
    template<class T>
    void SetModifierEnabled(bool enabled) {
        if (const Ref<T> modifier = GetModifier<T>(); modifier && modifier->IsEnabled() != enabled) {
            modifier->SetEnabled(enabled);
            ResetModifiers();
        }
    }

    Ref<Platform::Camera> GetCamera() const { return Camera; }
    /// While the controller is disabled, the camera is only taken over at the next enabling.
    void SetCamera(Ref<Platform::Camera> inCamera);
    /// Makes that camera's pose and field of view the base pose, and moves the driven camera there.
    void SetDataFromCamera(const Platform::Camera& inCamera);

    TimeMode UpdateMode = TimeMode::Scaled;

private:
    float TimeStep() const;
    void InternalUpdate(float deltaTime);
    void ResetModifiers();
    void ClearModifiers();
    static void Reset(CameraData& data);
    void Apply(const CameraData& data);
    void SetCameraParams(const Vec3& position, const Quat& rotation, float fov);
    void SetModifiersBound(bool bound);
    void CreateCameraReferences();
    void DestroyCameraReferences();

    Ref<Platform::Camera> Camera;
    std::vector<Ref<CameraModifier>> Modifiers;
    CameraData Data;
    Ref<SceneObject> CameraWorldReference; ///< These two carry the pose record, and exist only while enabled.
    Ref<SceneObject> CameraLocalReference;
    bool m_cameraIsNew = false; ///< Set while disabled, so that its pose is still to be taken.
};

using CameraModifier = CameraController::CameraModifier;

} // namespace Orvo::Velmora
