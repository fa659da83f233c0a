// Smooths the stairs along the edges of the picture in one full-screen pass. Being last in the stack, it writes the
// final destination whenever it runs.
#pragma once

#include "render/postprocess/PostProcessPass.h"

namespace Orvo::Velmora {

class FXAASettings;

class FXAAPostProcessPass final : public PostProcessPass<FXAASettings> {
public:
    PostProcessPassType GetPassType() const override { return PostProcessPassType::FXAA; }
    void Execute(PostProcessContext& context) override;

    /// Made from the first asset's shader, and kept.
    Asset<Material> FXAAMaterial;

protected:
    void OnApplySettings() override;
};

} // namespace Orvo::Velmora
