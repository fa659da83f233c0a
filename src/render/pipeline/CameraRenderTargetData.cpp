/*
 * Turns the display's size, an aspect mode and a resolution factor into one target size, and picks
 * a pixel format for the camera. Refresh shapes the size by the mode, scales both axes alike and
 * raises OnUpdateResolution. RefreshAndNotify raises OnDataChanged after that, so its listeners
 * find the new size in place; waking runs just Refresh.
 */
#include "render/pipeline/CameraRenderTargetData.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/PipelineSettings.h"

namespace Orvo::Velmora {

REFLECT_ENUM(CameraRenderTargetData::AspectMode, DeviceAspect, DeviceHeight, DeviceWidth);
REFLECT(CameraRenderTargetData, Component) {
    FIELD(_FilterMode);
    FIELD(_DepthBufferBits);
    FIELD(_Mode);
    FIELD(_Aspect);
    FIELD(_HDRFormat);
    FIELD(_DefaultFormat);
    FIELD(_Resolution);
}

void CameraRenderTargetData::OnWake() {
    Graphics::Get().OnDisplayResized.Add(this, &CameraRenderTargetData::RefreshAndNotify);
    Refresh();
}

TextureFormat CameraRenderTargetData::FormatFor(const Camera& camera) const {
    const bool allowed = camera.AllowHdr && Graphics::Get().Settings().Hdr;
    return allowed && Graphics::Info().SupportsTarget(_HDRFormat) ? _HDRFormat : _DefaultFormat;
}

Vec2i CameraRenderTargetData::GetRenderTargetSize() const {
    Vec2i size = Graphics::DisplaySize();
    // On a 1920 by 1080 display, an Aspect of 2 gives 2160 by 1080 here.
    if (_Mode == AspectMode::DeviceHeight)
        size.x = Math::FloorToInt(_Aspect * static_cast<float>(size.y));
    else if (_Mode == AspectMode::DeviceWidth)
        size.y = Math::FloorToInt(static_cast<float>(size.x) / _Aspect);
    return size;
}

float CameraRenderTargetData::GetResolutionScale(float resolution, int width, int height) {
    const Vec2i display = Graphics::DisplaySize();
    // The factor counts per axis, hence the square: 0.5 on 1920 by 1080 allows 518400 pixels.
    // Spread over 2160 by 1080, that is a scale of about 0.471, and Refresh gets 1018 by 509.
    const float pixels = std::floor(resolution * resolution * static_cast<float>(display.x * display.y));
    return std::sqrt(pixels / (static_cast<float>(width) * static_cast<float>(height)));
}

void CameraRenderTargetData::Refresh() {
    const Vec2i display = Graphics::DisplaySize();
    const Vec2i unscaled = GetRenderTargetSize();
    const float scale = GetResolutionScale(_Resolution, unscaled.x, unscaled.y);
    for (const int axis : {0, 1}) {
        const int pixels = Math::FloorToInt(scale * static_cast<float>(unscaled[axis]));
        // One pixel off is rounding, and would blur the whole picture in the final blit.
        _Size[axis] = pixels == display[axis] - 1 || pixels == display[axis] + 1 ? display[axis] : pixels;
    }
    OnUpdateResolution.Raise(*this);
}

void CameraRenderTargetData::RefreshAndNotify() {
    Refresh();
    OnDataChanged.Raise(*this);
}

} // namespace Orvo::Velmora
