// The size and format at which the camera on the same object is drawn. Whatever its aspect, the target holds
// Resolution squared times the display's pixels.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Velmora {

class CameraRenderTargetData final : public Component {
public:
    enum class AspectMode {
        DeviceAspect, ///< The display's own.
        DeviceHeight, ///< The display's height, and Aspect times that for the width.
        DeviceWidth,
    };
    using CameraRenderTargetDataDelegate = Signal<CameraRenderTargetData&>;

    void OnWake() override;

    // These setters raise OnDataChanged.
    Platform::FilterMode FilterMode() const { return _FilterMode; }
    void SetFilterMode(Platform::FilterMode mode) { Change(_FilterMode, mode); }
    int DepthBufferBits() const { return _DepthBufferBits; }
    void SetDepthBufferBits(int bits) { Change(_DepthBufferBits, bits); }
    TextureFormat HDRFormat() const { return _HDRFormat; }
    void SetHDRFormat(TextureFormat format) { Change(_HDRFormat, format); }
    TextureFormat DefaultFormat() const { return _DefaultFormat; }
    void SetDefaultFormat(TextureFormat format) { Change(_DefaultFormat, format); }

    // These also run Refresh first, as does a change of the window's size.
    AspectMode Mode() const { return _Mode; }
    void SetMode(AspectMode mode) { Resize(_Mode, mode); }
    float Aspect() const { return _Aspect; }
    void SetAspect(float aspect) { Resize(_Aspect, aspect); }
    float Resolution() const { return _Resolution; }
    void SetResolution(float resolution) { Resize(_Resolution, resolution); }

    Vec2i Size() const { return _Size; }
    void SetSize(Vec2i size) { _Size = size; }

    /// HDRFormat when the camera and the pipeline allow HDR, and the device can draw it.
    TextureFormat FormatFor(const Camera& camera) const;
    /// Before the resolution scale.
    Vec2i GetRenderTargetSize() const;
    static float GetResolutionScale(float resolution, int width, int height);
    /// Works out Size and raises OnUpdateResolution.
    void Refresh();

    CameraRenderTargetDataDelegate OnDataChanged;
    CameraRenderTargetDataDelegate OnUpdateResolution;

    Platform::FilterMode _FilterMode = Platform::FilterMode::Bilinear;
    int _DepthBufferBits = 32;
    AspectMode _Mode = AspectMode::DeviceHeight;
    float _Aspect = 2.1666667f;
    TextureFormat _HDRFormat = TextureFormat::DefaultHdr;
    TextureFormat _DefaultFormat = TextureFormat::Default;
    float _Resolution = 1.0f;
    Vec2i _Size;

private:
    template<class T>
    void Change(T& field, T value) {
        field = value;
        OnDataChanged.Raise(*this);
    }
    template<class T>
    void Resize(T& field, T value) {
        field = value;
        RefreshAndNotify();
    }
    void RefreshAndNotify();
};

} // namespace Orvo::Velmora
