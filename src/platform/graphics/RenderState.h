// How a draw combines with what its target already holds.
#pragma once

#include <cstdint>

namespace Platform {

enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    DstColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha
};
enum class CullMode : uint8_t { Off, Front, Back };
enum class CompareFunction : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOperation : uint8_t { Keep, Zero, Replace, Increment, Decrement, Invert };

struct StencilState {
    bool Enabled = false;
    int Reference = 0;
    CompareFunction Compare = CompareFunction::Always;
    StencilOperation Pass = StencilOperation::Keep;
    StencilOperation Fail = StencilOperation::Keep;
    StencilOperation DepthFail = StencilOperation::Keep;

    bool operator==(const StencilState&) const = default;
};

struct RenderState {
    BlendFactor Source = BlendFactor::One;
    BlendFactor Destination = BlendFactor::Zero;
    CullMode Cull = CullMode::Back;
    CompareFunction DepthTest = CompareFunction::LessEqual;
    bool WritesDepth = true;
    bool WritesColor = true;
    bool WritesAlpha = true;
    float DepthOffset = 0.0f; ///< In pixels of slope; negative pulls towards the camera, as a decal needs.
    StencilState Stencil;

    bool Blends() const { return Source != BlendFactor::One || Destination != BlendFactor::Zero; }
    bool operator==(const RenderState&) const = default;
};

/// Materials are drawn in the order of their queues.
namespace Queues {
inline constexpr int Opaque = 2000;
inline constexpr int Cutout = 2450;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Last = 5000;
} // namespace Queues

} // namespace Platform
