// A soft shadow quad under a four-wheeled vehicle that lies on the plane of its wheels as drawn, and fades each corner
// out as its wheel rises above the ground. Its shader reads the per-corner offsets and alphas.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Physics.h"
#include "visuals/vehicle/CarVehiclePlaneProvider.h"

namespace Orvo::Velmora {

class CarShadowPlaneController final : public Component {
public:
    void OnWake() override;
    void OnLateFrame() override;

    void SetVehiclePlaneProvider(Ref<CarVehiclePlaneProvider> provider);
    void GetOffsetAndAlpha(const CarVehiclePlaneProvider::PlaneVertex& vertex, float& offset, float& alpha) const;
    void UpdateCenterOffsetAndAlpha();

    Vec4 GetOffset() const { return Offset; }
    Vec4 GetAlpha() const { return Alpha; }
    float GetCenterOffset() const { return CenterOffset; }
    float GetCenterAlpha() const { return CenterAlpha; }

    Ref<CarVehiclePlaneProvider> PlaneProvider;
    Ref<MeshRenderer> ShadowPlane;
    bool EnableCenterOffset = false;
    float CenterOffsetDelta = 0.0f; ///< Metres.
    LayerMask CenterRaycastLayers;
    std::string OffsetParamName = "_Offset";
    std::string AlphaParamName = "_Alpha";
    std::string CenterOffsetParamName = "_CenterOffset";
    std::string CenterAlphaParamName = "_CenterAlpha";
    float MaxGroundDistance = 1.0f; ///< Metres above the ground at which a corner has faded out.
    float InvalidOffset = 0.0f;

private:
    Vec4 Offset; ///< By corner: front right, rear right, rear left, front left.
    Vec4 Alpha;
    float CenterOffset = 0.0f;
    float CenterAlpha = 0.0f;
    std::optional<RayHit> CenterHit;
    ShaderValues ShadowPlaneMaterialProperties;
    ShaderId OffsetParamId, AlphaParamId, CenterOffsetParamId, CenterAlphaParamId;
    Vec3 IdleOffset;
};

} // namespace Orvo::Velmora
