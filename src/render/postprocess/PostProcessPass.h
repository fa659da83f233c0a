// One effect of the post-processing stack, and the base that ties it to its kind of settings asset.
//
// A pass applies its asset (builds and configures its materials) when it is handed another asset, when a camera
// marks its settings dirty, and whenever a parameter of the asset changes. Its materials and listeners last from frame
// to frame and are shared by every camera of the renderer.
#pragma once

#include "platform/graphics/Material.h"
#include "render/postprocess/PostProcessPassType.h"
#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

class PostProcessContext;

/// An Object so that it can listen to its asset.
class IPostProcessPass : public Object {
public:
    virtual PostProcessPassType GetPassType() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    virtual Asset<PostProcessSettings> GetSettings() const = 0;
    /// Ignores an asset of another class than the pass's own, and none.
    virtual void SetSettings(const Asset<PostProcessSettings>& settings) = 0;
    /// Reads the context's Source and writes its Destination.
    virtual void Execute(PostProcessContext& context) = 0;
    /// Stops listening to the asset and lets go of what the pass made.
    virtual void Dispose() = 0;
};

/// TSettings, a PostProcessSettings, may be incomplete where the pass is declared.
template<class TSettings>
class PostProcessPass : public IPostProcessPass {
public:
    ~PostProcessPass() override { StopListening(); }

    Asset<PostProcessSettings> GetSettings() const override { return Current(); }
    void SetActive(bool active) override { Active = active; }
    bool IsActive() const override { return Active; }

    void SetSettings(const Asset<PostProcessSettings>& settings) override {
        if (settings && settings->template IsExactly<TSettings>())
            SetSettings(settings.template As<TSettings>(), false);
    }
    /// Applies the asset when it is another than the present one, or when forced.
    virtual void SetSettings(Asset<TSettings> settings, bool forced) {
        static_assert(std::derived_from<TSettings, PostProcessSettings>);
        if (settings.Get() == Current().Get() && !forced)
            return;
        StopListening();
        Settings = std::move(settings);
        if (Settings)
            Settings->OnSettingsChanged.Add(this, &PostProcessPass::OnSettingsValuesChanged);
        ApplySettings();
    }

    void Dispose() override {
        StopListening();
        Settings = nullptr;
    }

    Asset<TSettings> Settings;
    bool Active = true;

protected:
    virtual void OnSettingsValuesChanged() { ApplySettings(); }
    /// Builds or configures the pass's materials from Settings, which may be empty.
    virtual void OnApplySettings() {}

    void ApplySettings() { OnApplySettings(); }
    /// The asset, or none once it has been destroyed.
    Asset<TSettings> Current() const { return Settings && Settings->IsAlive() ? Settings : nullptr; }

private:
    void StopListening() {
        if (Settings)
            Settings->OnSettingsChanged.Remove(this, &PostProcessPass::OnSettingsValuesChanged);
    }
};

} // namespace Orvo::Velmora
