// Named settings for sets of renderers, and a component that applies them when it starts.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/graphics/Renderer.h"

namespace Orvo::Velmora {

// Holds its configurations by value, so a pointer from GetConfig must not be kept across a change
// to the list.
class RendererToggleGroup final : public Component {
public:
    // One bundle of settings for a set of renderers. The setter changes the stored value only;
    // nothing reaches a renderer until Apply runs.
    struct Config {
        std::vector<Ref<Renderer>>& Renderers() { return renderers; }
        bool RenderersEnabled() const { return renderersEnabled; }
        ShadowCastingMode ShadowMode() const { return shadowMode; }
        bool ReceiveShadows() const { return receiveShadows; }
        MotionVectorMode MotionVectorGenerationMode() const { return motionVectorGenerationMode; }
        void SetMotionVectorGenerationMode(MotionVectorMode mode) { motionVectorGenerationMode = mode; }

        // Counts slots, not live references: a list with one empty reference passes here, while
        // IsRendererValid(0) is false for it.
        bool IsValid() const { return !renderers.empty(); }
        bool IsRendererValid(int index) const {
            return index >= 0 && index < std::ssize(renderers) && renderers[index];
        }
        void Apply() const;

        ObjectId Id;
        std::vector<Ref<Renderer>> renderers;
        // With these defaults, applying a configuration hides its renderers and turns their
        // shadows off.
        bool renderersEnabled = false;
        ShadowCastingMode shadowMode = ShadowCastingMode::Off;
        bool receiveShadows = false;
        MotionVectorMode motionVectorGenerationMode = MotionVectorMode::Camera;
    };

    ObjectId Id() const { return id; }
    std::vector<Config>& Configs() { return configs; }
    /// The first of that id, or null.
    Config* GetConfig(ObjectId configId);

    bool IsValid() const { return IsAnyConfigValid(); }
    bool IsAnyConfigValid() const { return std::ranges::any_of(configs, &Config::IsValid); }
    // The bounds are tested before the element is read, so an index of -1 simply gives false.
    bool IsConfigValid(int index) const {
        return index >= 0 && index < std::ssize(configs) && configs[index].IsValid();
    }
    /// In order, so that a later configuration overrides an earlier one.
    void Apply();

    ObjectId id;
    std::vector<Config> configs;
};

// Applies the group at start. Apply can be called again later, and does nothing when no group is
// set.
class RendererToggleGroupApplicator final : public Component {
public:
    void OnStart() override { Apply(); }

    void Apply();

    Ref<RendererToggleGroup> toggleGroup;
};

} // namespace Orvo::Velmora
