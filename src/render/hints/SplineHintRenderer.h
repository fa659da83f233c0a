// The racing-line hints as separate objects, each with a material of its own, one on every spline point ahead of the
// local human. It costs a draw for each marker; the game uses InstancedSplineHintsRenderer. Speeds are in km/h.
#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class RacePlayerController;
class Vehicle;

class SplineHintRenderer final : public Component {
public:
    void OnLoaded() override;
    void OnWake() override { StartStep(CreateMarkers()); }
    void OnFrame() override;
    void OnDestroy() override;

    /// Finds the track's spline and the player. Without a spline it disables itself.
    void Init();
    void EnableHint(bool enable);

    AssetReference SplineRendererElementPrefab;
    Asset<Material> SplineRendererElementMaterial;
    float IntervalPercentage = 0.1f; ///< The gradient spans this share of a point's maximum speed on either side of it.
    Gradient SplineElementGradient;
    int SplineRendererElementQuantity = 0;
    float YOffset = 0.3f;
    bool ShowHint = true;
    float DistanceToFade = 10.0f; ///< Metres.
    float DistanceOffset = 3.0f;  ///< Metres from the bike to the first marker.
    Vec2 FadeMinMax{0.0f, 1.0f};
    Vec2 RotationMinMax{75.0f, 10.0f};
    Asset<Spline> SplineReference;
    Ref<Vehicle> VehicleReference;
    Ref<RacePlayerController> RacePlayerControllerReference;
    Vec2 GradientInterval{0.0f, 1.0f};

private:
    Step<> CreateMarkers();
    /// Moves ClosestPoint along with the bike, and gives how far the bike is past it.
    float FollowVehicle();
    void PlaceMarker(size_t index, const SplinePoint& point, float distance);

    std::vector<Ref<SceneObject>> SplineRendererElementList;
    std::vector<Asset<Material>> SplineRendererElementMaterialList;
    const SplinePoint* ClosestPoint = nullptr;
    float m_CurrentSpeed = 0.0f;
};

} // namespace Orvo::Velmora
