/*
 * Feeds one normalised input to three offsets and adds the results to the local pose and field of
 * view. Reset and Modify share that path and differ in the update they pass: linear at a reset,
 * smoothed over the frame time otherwise.
 */
#include "render/camera/modifiers/ParametricModifiers.h"

namespace Orvo::Velmora {

REFLECT_ENUM(InputMode, Multiply, Max);

REFLECT(CameraOffsetModifier, CameraModifier) {
    FIELD(Position);
    FIELD(Rotation);
    FIELD(FOV);
}
REFLECT(ParametricCameraDataModifier, CameraOffsetModifier) {}

// `update` is generic because the three offsets are of different types.
void CameraOffsetModifier::AddOffsets(CameraData& data, auto update) {
    if (Position.Enabled)
        data.local->SetLocalPosition(data.local->LocalPosition() + update(Position));
    if (Rotation.Enabled)
        data.local->Rotate(update(Rotation));
    if (FOV.Enabled)
        data.localFOV += update(FOV);
}

void CameraOffsetModifier::Reset(CameraData& data) {
    Position.Reset();
    Rotation.Reset();
    FOV.Reset();
    // No time passes here, so an input that counts seconds doesn't advance.
    _NormalizedInput = ReadInput(0.0f);
    AddOffsets(data, [&](auto& offset) { return offset.UpdateLinear(_NormalizedInput); });
}

void CameraOffsetModifier::Modify(float deltaTime, CameraData& data) {
    _NormalizedInput = ReadInput(deltaTime);
    AddOffsets(data, [&](auto& offset) { return offset.UpdateSmooth(_NormalizedInput, deltaTime); });
}

} // namespace Orvo::Velmora
