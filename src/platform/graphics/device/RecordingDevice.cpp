/*
 * Keeps a written record of a frame in place of a picture. The target, viewport and scissor calls
 * change one pending draw; Draw copies it into the frame and adds the call's own details, so state
 * set once is noted with later draws until it changes. Clears, copies and scopes go into lists of
 * their own, and Present hands the frame over as LastFrame.
 */
#include "platform/graphics/device/RecordingDevice.h"

#include "platform/graphics/Material.h"

namespace Platform {
namespace {

/// A render texture is noted as a look-alike: holding the real one would keep it from its pool, which renames it.
ShaderValues::Value Detached(const ShaderValues::Value& value) {
    const auto* texture = std::get_if<Asset<Texture>>(&value);
    const Asset<RenderTexture> target = texture ? texture->As<RenderTexture>() : nullptr;
    if (!target)
        return value;
    // Only the descriptor, name and filter are carried over: a recording tells which texture was
    // bound, not what was in it.
    const Asset<Texture> copy = MakeAsset<RenderTexture>(target->Descriptor());
    copy->SetAssetName(target->AssetName());
    copy->Filter = target->Filter;
    return copy;
}

} // namespace

Image NullDevice::Read(const RenderTexture* source) {
    const Vec2i size = source ? source->Size() : Size;
    return {size.x, size.y, Color::Black};
}

void RecordingDevice::SetTarget(TargetBinding target, bool) {
    const RenderTexture* first = target.Color ? target.Color : target.Depth;
    m_next.Target = first ? first->AssetName() : "display";
    m_next.TargetFormat = first ? first->Format() : TextureFormat::Default;
    // An empty name means a color target without depth; with neither texture, depth is the
    // display's too.
    if (!target.Depth)
        m_next.DepthTarget = first ? "" : "display";
    else
        m_next.DepthTarget = target.Depth->AssetName();
}

void RecordingDevice::CopyToCube(const RenderTexture& source, const RenderTexture& cube, int faceIndex) {
    m_frame.Copies.push_back(fmt::format("{} > {}:{}", source.AssetName(), cube.AssetName(), faceIndex));
}

void RecordingDevice::Clear(const std::optional<Color>&, bool) {
    m_frame.Clears.push_back(m_next.Target);
}

void RecordingDevice::Draw(const DrawCall& call) {
    RecordedDraw& draw = m_frame.Draws.emplace_back(m_next);
    draw.Scope = m_openScopes.empty() ? "" : m_openScopes.back();
    draw.Mesh = call.Mesh->AssetName();
    draw.Material = call.Material->AssetName();
    draw.ShaderFile = call.Pass->File;
    draw.Pass = call.Pass->Name.Name();
    draw.State = call.State;
    draw.Placement = call.Placement;
    draw.Range = call.Range;
    draw.Instances.assign(call.Instances.begin(), call.Instances.end());
    for (const ShaderPass::Keyword& keyword : call.Pass->Keywords)
        if (call.Variant & call.Pass->BitOf(keyword.Name))
            draw.Keywords.push_back(keyword.Name.Name());
    // Find gives the value of the first layer that has the name, whichever layer the loop is in,
    // so a later layer can't override an earlier one.
    for (const ShaderValues* layer : call.Values.Layers)
        if (layer)
            for (const auto& entry : *layer)
                draw.Values.Set(entry.first, Detached(*call.Values.Find(entry.first)));
    if (const Asset<Texture> source = draw.Values.GetTexture("_BlitTex"))
        draw.Source = source->AssetName();
}

void RecordingDevice::Mark(std::string_view scope, bool begins) {
    if (begins) {
        m_frame.Scopes.emplace_back(scope);
        m_openScopes.emplace_back(scope);
    } else if (const auto open = std::find(m_openScopes.rbegin(), m_openScopes.rend(), scope);
               open != m_openScopes.rend()) {
        // The step before base() makes a forward iterator to the same element. An end without a
        // beginning changes nothing.
        m_openScopes.erase(std::next(open).base());
    }
}

double RecordingDevice::Present() {
    // m_next is left alone, so target, viewport and scissor carry over into the next frame.
    LastFrame = std::exchange(m_frame, {});
    m_openScopes.clear();
    return GpuMilliseconds;
}

} // namespace Platform
