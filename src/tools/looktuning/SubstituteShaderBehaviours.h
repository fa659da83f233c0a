// The commands that replace a shader: the materials of the scene that use the old shader take a copy of the material
// of a bundle's carrier object; the post-effect command only checks that its bundle carries the shader it names.
// Each behaviour serves one command at a time; a new one abandons the download of the last, and unloads the bundles
// that this tool fetched before (never the game's own content).
#pragma once

#include "tools/looktuning/AssetBundleRequests.h"
#include "tools/looktuning/LookTuningMessages.h"

namespace Platform {
class Material;
class MeshRenderer;
class Shader;
} // namespace Platform

namespace Orvo::VKZ {

/// What both behaviours do with a downloaded bundle, up to the check of its carrier's shader.
class ShaderSubstitution : public Component {
public:
    Ref<DownloadAssetBundle> AssetBundleDownloader;

protected:
    void Begin(std::string url);
    /// The carrier's material when its shader is the expected one; none, logged, otherwise.
    Asset<Material> CheckedCarrierMaterial(const DownloadAssetBundle::BundleResult& result, std::string_view expected);
    virtual void OnBundleResult(const DownloadAssetBundle::BundleResult& result) = 0;

private:
    void OnResult(const DownloadAssetBundle::BundleResult& result) { OnBundleResult(result); }
};

class SubstituteShaderBehaviour final : public ShaderSubstitution {
public:
    void StartSubstitution(const WebSockets::SubstituteShaderForAssetRequest& command);
    /// The slots whose shader is the command's old one get a fresh copy of the material.
    void SwapMaterial(MeshRenderer& renderer, const Asset<Material>& inNewMaterial);
    /// The slots whose shader is the command's old one get a copy of their own material with the new shader.
    void SwapShader(MeshRenderer& renderer, const Asset<Shader>& newShader);

    WebSockets::SubstituteShaderForAssetRequest m_command;

protected:
    void OnBundleResult(const DownloadAssetBundle::BundleResult& result) override;
};

class SubstituteShaderPostBehaviour final : public ShaderSubstitution {
public:
    void StartSubstitution(const WebSockets::SubstituteShaderRequest& command);

    WebSockets::SubstituteShaderRequest m_command;

protected:
    void OnBundleResult(const DownloadAssetBundle::BundleResult& result) override;
};

} // namespace Orvo::VKZ
