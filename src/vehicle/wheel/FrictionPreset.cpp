/*
 * Builds the table of surface presets and the grip curve of each. A preset's constructor samples
 * GetFrictionValue through GenerateFrictionCurve, so the formula's cost is paid once, when the
 * table is first asked for.
 */
#include "vehicle/wheel/FrictionPreset.h"

#include "platform/reflect/Reflect.h"

namespace Korrin::Rollvane {

REFLECT_ENUM(FrictionPresetEnum, TarmacDry, TarmacWet, Gravel, Grass, Sand, Snow, Ice, Generic, Tracks, Arcade, Gravel2,
             Grass2);

FrictionPreset::FrictionPreset(std::string name, Vec4 BCDE)
    : name(std::move(name)), BCDE(BCDE), curve(GenerateFrictionCurve(BCDE)) {}

const std::vector<FrictionPreset>& FrictionPreset::FrictionPresetList() {
    // The list is built on the first call and lives until the program ends, so references to its
    // entries stay valid.
    static const std::vector<FrictionPreset> presets{
        {"TarmacDry", {12.5f, 2.05f, 0.92f, 0.97f}}, {"TarmacWet", {13.2f, 2.35f, 0.82f, 1.0f}},
        {"Gravel", {9.0f, 1.1f, 0.8f, 1.0f}},        {"Grass", {8.4f, 1.3f, 0.5f, 0.4f}},
        {"Sand", {8.0f, 1.2f, 0.6f, 0.5f}},          {"Snow", {8.5f, 1.1f, 0.4f, 0.9f}},
        {"Ice", {4.0f, 2.0f, 0.1f, 1.0f}},           {"Generic", {8.0f, 1.9f, 0.8f, 0.99f}},
        {"Tracks", {0.1f, 2.0f, 15.0f, 1.0f}},       {"Arcade", {4.0f, 1.0f, 2.0f, 0.5f}},
        {"Gravel2", {12.0f, 1.1f, 0.9f, 1.0f}},      {"Grass2", {10.0f, 1.3f, 0.7f, 0.4f}},
    };
    return presets;
}

// The sine keeps the result within the peak: Ice never exceeds 0.1. The sign of the slip is
// dropped, and zero slip gives zero grip.
float FrictionPreset::GetFrictionValue(float x, Vec4 BCDE) {
    const float shape = BCDE[1];
    const float peak = BCDE[2];
    const float curvature = BCDE[3];
    const float stiffSlip = BCDE[0] * std::abs(x);
    return peak * std::sin(shape * std::atan(stiffSlip - curvature * (stiffSlip - std::atan(stiffSlip))));
}

Platform::Curve FrictionPreset::GenerateFrictionCurve(Vec4 BCDE) {
    constexpr int KeyCount = 60;
    std::array<Vec2, KeyCount> points;
    for (int i = 0; i < KeyCount; ++i) {
        // Dividing by one less than the count puts the last key exactly on 1: 59 / 59.
        const float slip = static_cast<float>(i) / (KeyCount - 1);
        points[i] = {slip, GetFrictionValue(slip, BCDE)};
    }
    return Platform::Curve::FromPoints(points);
}

} // namespace Korrin::Rollvane
