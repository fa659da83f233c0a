/*
 * Keeps a row of separate marker objects on the spline ahead of the local player's vehicle, tilted
 * and coloured by speed. CreateMarkers builds them and Init finds the spline and the vehicle; each
 * frame then follows the vehicle along the spline and places the markers from there. ClosestPoint
 * is carried from frame to frame, and clearing it forces a fresh search. Speeds are compared in
 * km/h.
 */
#include "render/hints/SplineHintRenderer.h"

#include "core/math/MathUtils.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/TrackManager.h"
#include "render/hints/InstancedSplineHintsRenderer.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(SplineHintRenderer, Component) {
    FIELD(SplineRendererElementPrefab);
    FIELD(SplineRendererElementMaterial);
    FIELD(IntervalPercentage);
    FIELD(SplineElementGradient);
    FIELD(SplineRendererElementQuantity);
    FIELD(YOffset);
    FIELD(ShowHint);
    FIELD(DistanceToFade);
    FIELD(DistanceOffset);
    FIELD(FadeMinMax);
    FIELD(RotationMinMax);
    FIELD(GradientInterval);
    METHOD(Init);
    METHOD(EnableHint);
}

void SplineHintRenderer::OnLoaded() {
    FadeMinMax = glm::clamp(FadeMinMax, 0.0f, 1.0f);
    RotationMinMax = glm::clamp(RotationMinMax, -180.0f, 180.0f);
}

// Each marker gets its own clone of the material, as a shared one would give them all the same
// colour. Marker and material are added with no wait in between, so the two lists match in length
// whenever this is suspended.
Step<> SplineHintRenderer::CreateMarkers() {
    for (int i = 0; i < SplineRendererElementQuantity; ++i) {
        const Ref<SceneObject> marker = co_await SplineRendererElementPrefab.Instantiate(Owner());
        const Asset<Material> material = Clone(SplineRendererElementMaterial);
        marker->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        marker->SetActive(false);
        SplineRendererElementList.push_back(marker);
        SplineRendererElementMaterialList.push_back(material);
    }
}

void SplineHintRenderer::OnDestroy() {
    std::ranges::for_each(SplineRendererElementList, Destroy);
}

void SplineHintRenderer::Init() {
    ClosestPoint = nullptr;
    SplineReference = TrackManager::Instance()->Spline();
    if (!SplineReference) {
        SetEnabled(false);
        return;
    }
    // Without a local human the vehicle is null, and OnFrame does nothing until Init is called
    // again.
    RacePlayerControllerReference = RacePlayerController::LocalHuman();
    VehicleReference = RacePlayerControllerReference ? RacePlayerControllerReference->GetVehicle() : nullptr;
}

void SplineHintRenderer::EnableHint(bool enable) {
    for (const Ref<SceneObject>& marker : SplineRendererElementList)
        marker->SetActive(enable);
    // The bike may have moved far since it was last followed, so the next frame searches the whole
    // spline again.
    ClosestPoint = nullptr;
}

void SplineHintRenderer::OnFrame() {
    if (!ShowHint || !VehicleReference)
        return;
    const float pastClosest = FollowVehicle();
    if (!ClosestPoint)
        return;

    float intoSegment = 0.0f;
    const SplinePoint* point =
        &SplineReference->GetNextPointByDistance(*ClosestPoint, pastClosest + DistanceOffset, intoSegment);
    m_CurrentSpeed = VehicleReference->GetVehicleDataProvider()->GetSpeed() * MathUtils::MS_TO_KMH;

    // Distances count from DistanceOffset ahead of the bike, and the first point lies intoSegment
    // behind that. With 2 m into the segment and points 5 m apart, the markers are at -2, 3 and 8
    // m.
    float distance = -intoSegment;
    for (size_t i = 0; i < SplineRendererElementList.size(); ++i) {
        PlaceMarker(i, *point, distance);
        distance += point->DistanceToNext();
        point = &SplineReference->GetNextPoint(*point);
    }
}

// Moves ClosestPoint along with the bike and returns the metres travelled beyond it. Only a
// missing point costs a full search, and that call returns 0. With points 5 m apart, 12 m past
// means two steps on and 2 m left; 1 m behind means one step back and 4 m past.
float SplineHintRenderer::FollowVehicle() {
    const Vec3 bike = VehicleReference->GetTransform().Position();
    if (!ClosestPoint) {
        ClosestPoint = SplineReference->GetClosestPoint(bike);
        return 0.0f;
    }

    // Projecting on the unit tangent gives metres along the track, so riding to one side of the
    // line does not count.
    float past = Math::Dot(bike - ClosestPoint->Position(), Math::Normalized(ClosestPoint->Tangent()));
    if (past < 0.0f) {
        ClosestPoint = &SplineReference->GetPreviousPoint(*ClosestPoint);
        past += ClosestPoint->DistanceToNext();
    }
    // At most one lap, so that a spline without lengths cannot hold the frame.
    for (int left = SplineReference->PointsCount(); left > 0 && past >= ClosestPoint->DistanceToNext(); --left) {
        past -= ClosestPoint->DistanceToNext();
        ClosestPoint = &SplineReference->GetNextPoint(*ClosestPoint);
    }
    return past;
}

void SplineHintRenderer::PlaceMarker(size_t index, const SplinePoint& point, float distance) {
    const float maxSpeed = point.Info().maxSpeed * MathUtils::MS_TO_KMH;
    const float margin = maxSpeed * IntervalPercentage;
    // The share runs across a band around the maximum speed and drives both tilt and colour. At a
    // maximum of 100 km/h and an IntervalPercentage of 0.1, the band is 90 to 110; with a
    // GradientInterval of 0 to 1, 105 km/h gives 0.75.
    const float time = Math::Lerp(GradientInterval.x, GradientInterval.y,
                                  Math::InverseLerp(maxSpeed - margin, maxSpeed + margin, m_CurrentSpeed));

    SceneObject& marker = *SplineRendererElementList[index];
    marker.GetTransform().SetPose(point.Position() + Math::Up * YOffset,
                                  InstancedSplineHintsRenderer::MarkerRotation(point, RotationMinMax, time));
    // Markers are created inactive and are first shown here, once they have a pose.
    marker.SetActive(true);

    Color color = SplineElementGradient.Evaluate(time);
    // Replaces the gradient's own alpha, so only the distance decides how opaque a marker is.
    color.A = Math::SmoothStep(FadeMinMax.x, FadeMinMax.y, Math::InverseLerp(0.0f, DistanceToFade, distance));
    SplineRendererElementMaterialList[index]->SetBaseColor(color);
}

} // namespace Orvo::Velmora
