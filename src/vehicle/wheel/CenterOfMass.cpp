/*
 * Keeps a body's centre of mass at its starting place plus an offset. OnStart must run first:
 * offsets are added to the centre stored there, so successive changes replace each other instead
 * of adding up.
 */
#include "vehicle/wheel/CenterOfMass.h"

#include "platform/graphics/DebugDraw.h"

namespace Korrin::Rollvane {

REFLECT(CenterOfMass, Component) {
    FIELD(centerOfMassOffset);
    FIELD(rb);
    FIELD(showCOM);
}

void CenterOfMass::OnStart() {
    centerOfMass = rb->CenterOfMass();
}

void CenterOfMass::OnFrame() {
    if (centerOfMassOffset != prevOffset) {
        rb->SetCenterOfMass(centerOfMass + centerOfMassOffset);
        prevOffset = centerOfMassOffset;
    }
    if (showCOM && DebugDraw::IsEnabled()) {
        constexpr float MarkerRadius = 0.1f;
        DebugDraw::Sphere(GetTransform().TransformPoint(rb->CenterOfMass()), MarkerRadius);
    }
}

} // namespace Korrin::Rollvane
