/*
 * A command is stored in m_command, then Begin starts the download of its bundle. The downloader's
 * result comes back through OnResult to the OnBundleResult of the concrete behaviour, which calls
 * CheckedCarrierMaterial and reads the names it needs from the stored command. Only
 * SubstituteShaderBehaviour goes on to change renderers.
 */
#include "tools/looktuning/SubstituteShaderBehaviours.h"

#include "platform/device/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/scene/ComponentQueries.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tools/looktuning/LookTuningBundle.h"
#include "tools/looktuning/Protocol.h"

namespace Orvo::VKZ {
namespace {

// An empty slot or a material without a shader gives an empty name, so callers can compare names
// without null checks of their own.
std::string_view ShaderName(const Asset<Material>& material) {
    return material && material->Shader ? std::string_view(material->Shader->AssetName()) : std::string_view();
}

} // namespace

REFLECT(ShaderSubstitution, Component) {
    FIELD(AssetBundleDownloader);
}
REFLECT(SubstituteShaderBehaviour, ShaderSubstitution) {}
REFLECT(SubstituteShaderPostBehaviour, ShaderSubstitution) {}

// The caller stores its command before calling this, because the result is judged against
// m_command. AssetBundleDownloader must be set by then.
void ShaderSubstitution::Begin(std::string url) {
    DownloadAssetBundle& downloader = *AssetBundleDownloader;
    // A command that arrives during a download takes its place, so the first bundle is never applied with it.
    downloader.OnBundleDownloadResult.Remove(this, &ShaderSubstitution::OnResult);
    downloader.Reset();
    // Added afresh for each download, since CheckedCarrierMaterial removes it again when the
    // result arrives.
    downloader.OnBundleDownloadResult.Add(this, &ShaderSubstitution::OnResult);
    // Done before the new download starts, so the bundle about to be fetched is not among those
    // unloaded.
    LookTuningBundle::UnloadAllFetched();
    downloader.StartDownload(std::move(url));
}

Asset<Material> ShaderSubstitution::CheckedCarrierMaterial(const DownloadAssetBundle::BundleResult& result,
                                                           std::string_view expected) {
    // Removed first, whatever the outcome, so one download leads to one handled result.
    AssetBundleDownloader->OnBundleDownloadResult.Remove(this, &ShaderSubstitution::OnResult);
    if (!result.Success || !result.Bundle) {
        Log::Error("AssetBundle Download failed");
        return nullptr;
    }
    LookTuningBundle& bundle = *result.Bundle;
    Log::Info("AssetBundle Assets list:");
    for (const std::string& name : bundle.GetAllAssetNames())
        Log::Info("Asset: {0}", name);
    Asset<Template> carrier;
    try {
        // The first asset that converts to a Template becomes the carrier; later ones are passed
        // over.
        for (const Asset<DataAsset>& asset : bundle.LoadAllAssets())
            if (!carrier)
                carrier = asset.As<Template>();
    } catch (const std::exception& error) {
        // The exception ends here. If no carrier was found before it, the null chain below leads
        // to the branch that logs and unloads the bundle.
        Log::Error("AssetBundle {0}: {1}", result.Url, error.what());
    }
    // Each step passes null on, so a missing carrier, renderer or material ends in the same
    // branch.
    const Ref<MeshRenderer> renderer = carrier ? carrier->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    const Asset<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material) {
        Log::Error("Cannot load fake GO from AssetBundle!");
        bundle.Unload();
        return nullptr;
    }
    Log::Info("Shader Name: {0}", ShaderName(material));
    // The whole name must match exactly, including case: "Lit" is not accepted for "lit".
    if (ShaderName(material) != expected) {
        Log::Error("ShaderName does not match: expected {0} {1}", expected, ShaderName(material));
        return nullptr;
    }
    return material;
}

void SubstituteShaderBehaviour::StartSubstitution(const WebSockets::SubstituteShaderForAssetRequest& command) {
    // A copy, because the result is handled later, when the caller's command object may be gone.
    m_command = command;
    Log::Info("VigilorSystem::OnCommandFromVigilor {0}", WebSockets::Protocol::Serialize(&command).value_or(""));
    Begin(command.assetBundleUrl.value_or(""));
}

void SubstituteShaderBehaviour::OnBundleResult(const DownloadAssetBundle::BundleResult& result) {
    const Asset<Material> material = CheckedCarrierMaterial(result, m_command.newShaderName.value_or(""));
    if (!material)
        return;
    const std::string target = m_command.target.value_or("");
    // A named target limits the swap to one object. If it is not found, or has no renderer, the
    // command ends with an error and does not fall back to the whole scene.
    if (!target.empty()) {
        const Ref<SceneObject> found = SceneObject::FindByName(target);
        if (const Ref<MeshRenderer> renderer = found ? found->GetComponent<MeshRenderer>() : nullptr)
            SwapMaterial(*renderer, material);
        else
            Log::Error("Targeted substitution failed, no matching GO by name : {0}", target);
        return;
    }
    // Switched-off renderers too: the occlusion switches off what the camera's cell cannot see, and those must show
    // the new material when they come back into view.
    for (const Ref<MeshRenderer>& renderer : FindComponents<MeshRenderer>())
        SwapMaterial(*renderer, material);
}

// Edits a copy of the slot list and assigns it back whole, keeping slot count and order. With the
// slots Old, Other, Old and an old shader name of Old, the first and third each get their own
// clone and the second stays, so no two slots share a material with each other or with the
// carrier.
void SubstituteShaderBehaviour::SwapMaterial(MeshRenderer& renderer, const Asset<Material>& inNewMaterial) {
    std::vector<Asset<Material>> materials = renderer.Materials;
    for (Asset<Material>& slot : materials)
        if (ShaderName(slot) == m_command.oldShaderName.value_or(""))
            slot = Clone(inNewMaterial);
    renderer.Materials = std::move(materials);
}

void SubstituteShaderBehaviour::SwapShader(MeshRenderer& renderer, const Asset<Shader>& newShader) {
    std::vector<Asset<Material>> materials = renderer.Materials;
    for (Asset<Material>& slot : materials) {
        if (ShaderName(slot) != m_command.oldShaderName.value_or(""))
            continue;
        // Keeps hold of the old material, as the next line overwrites the slot. Keywords and
        // properties are copied from it once the new shader is in place, so these copies have the
        // last word.
        const Asset<Material> source = slot;
        slot = Clone(source);
        slot->Shader = newShader;
        slot->Keywords = source->Keywords;
        slot->CopyPropertiesFrom(*source);
    }
    renderer.Materials = std::move(materials);
}

void SubstituteShaderPostBehaviour::StartSubstitution(const WebSockets::SubstituteShaderRequest& command) {
    m_command = command;
    Log::Info("VigilorSystem::StartSubstitution {0}", WebSockets::Protocol::Serialize(&command).value_or(""));
    Begin(command.assetBundleUrl.value_or(""));
}

// The call matters for its effects, not its return value: it ends the subscription, logs whether
// the shader matches, and unloads a bundle that has no carrier material.
void SubstituteShaderPostBehaviour::OnBundleResult(const DownloadAssetBundle::BundleResult& result) {
    // The command names a post effect and keywords too; taking the shader into the post stack is not part of it.
    CheckedCarrierMaterial(result, m_command.newShaderName.value_or(""));
}

} // namespace Orvo::VKZ
