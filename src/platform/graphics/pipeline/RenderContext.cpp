/*
 * Turns recorded commands and lists of culled items into draw calls on the device. Execute hands
 * each command to the Run overload for its type, while DrawRenderers filters and sorts items
 * itself; the draws of both end in Submit, which checks, draws and counts. The bound target, the
 * globals and the keywords outlast a buffer, so a command sees what earlier ones left behind.
 * EndFrame must close each frame, since it gives back the temporary targets and hands out the
 * counts.
 */
#include "platform/graphics/pipeline/RenderContext.h"

#include "platform/assets/AssetStore.h"

namespace Platform {
namespace {

const ShaderId ViewProjectionId{"_ViewProjection"};
const ShaderId BlitSourceId{"_BlitTex"};
const ShaderId BlitScaleOffsetId{"_BlitScaleOffset"};
const ShaderId BlitTexelSizeId{"_BlitTexelSize"};

// With several passes, an index outside them, a negative one included, throws through at().
const ShaderPass& PassAt(const Material& material, int index) {
    const std::vector<ShaderPass>& passes = material.Shader->Passes;
    // The placeholder of a damaged shader has one pass, which stands for all.
    return passes.size() == 1 ? passes.front() : passes.at(static_cast<size_t>(index));
}

} // namespace

RenderContext::RenderContext(GraphicsDevice& device) : m_device(device) {}

void RenderContext::Execute(CommandBuffer& buffer) {
    if (buffer.Recorded().empty())
        return;
    m_device.Mark(buffer.Name(), true);
    // DrawMesh borrows pointers into its command, so the buffer is emptied only after the whole
    // run.
    for (const Commands::Any& command : buffer.Recorded())
        std::visit([this](const auto& typed) { Run(typed); }, command);
    m_device.Mark(buffer.Name(), false);
    buffer.Clear();
}

// CameraTarget and Current also give null while they stand for the display, so callers must test
// the handle and not the kind.
Asset<RenderTexture> RenderContext::Resolve(const RenderTargetId& target) const {
    using enum RenderTargetId::Kind;
    switch (target.Of) {
    case Display: return nullptr;
    case CameraTarget: return m_cameraTarget;
    case Current: return m_boundColor;
    case Temporary:
        for (const auto& [name, texture] : m_temporaries)
            if (name == target.Name)
                return texture;
        throw std::runtime_error(fmt::format("The temporary target {} was not taken", target.Name.Name()));
    case Texture:
        if (const Asset<RenderTexture> texture = target.Texture.As<RenderTexture>())
            return texture;
        break;
    }
    throw std::runtime_error(fmt::format("The texture '{}' cannot be drawn into", target.Texture->AssetName()));
}

// Reading is looser than drawing: a plain texture passes as a source, where Resolve would throw
// for it.
Asset<Texture> RenderContext::ResolveSource(const RenderTargetId& source) const {
    return source.Texture ? source.Texture : Asset<Texture>(Resolve(source));
}

void RenderContext::SetCameraTargets(Asset<RenderTexture> target, RenderTargetId activeColor) {
    m_cameraTarget = std::move(target);
    m_cameraColor = std::move(activeColor);
}

FrameStatistics RenderContext::EndFrame() {
    // Whatever a pass left taken, perhaps because it failed, goes back now.
    while (!m_temporaries.empty())
        Run(Commands::ReleaseTemporary{m_temporaries.back().first});
    // These handles go before the pool ends its frame, because a texture that is still held cannot
    // return to it.
    m_boundColor = m_boundDepthOwner = m_cameraTarget = nullptr;
    m_pool.EndFrame();
    m_drewToDisplay = false;
    return std::exchange(m_statistics, {});
}

void RenderContext::Run(const Commands::GetTemporary& command) {
    // Releasing first keeps each name in the list at most once; taking a held name again replaces
    // its texture.
    Run(Commands::ReleaseTemporary{command.Name});
    const Asset<RenderTexture> texture = m_pool.Take(command.Descriptor, command.Filter);
    texture->Rename(command.Name.Name());
    m_temporaries.emplace_back(command.Name, texture);
    m_globals.SetTexture(command.Name, texture);
}

void RenderContext::Run(const Commands::ReleaseTemporary& command) {
    const auto taken = std::ranges::find(m_temporaries, command.Name, &decltype(m_temporaries)::value_type::first);
    // Releasing a name that is not held does nothing, which GetTemporary relies on.
    if (taken == m_temporaries.end())
        return;
    // Any global that still held it would keep it from the pool.
    for (const auto& [name, value] : m_globals)
        if (const auto* texture = std::get_if<Asset<Texture>>(&value); texture && *texture == taken->second)
            m_globals.SetTexture(name, nullptr);
    m_temporaries.erase(taken);
}

void RenderContext::Run(const Commands::SetTarget& command) {
    Asset<RenderTexture> color = Resolve(command.Color);
    Asset<RenderTexture> depthOwner = color;
    // With no depth named, the colour target brings its own. CameraTarget as a depth goes through
    // m_cameraColor, which may be another target than the one it means as a colour.
    if (command.Depth)
        depthOwner = Resolve(*command.Depth == RenderTargetId::CameraTarget() ? m_cameraColor : *command.Depth);
    Bind(std::move(color), std::move(depthOwner), command.Load);
}

// A null colour leaves the binding empty, which stands for the display. A target of depth format
// is bound as depth without a colour, yet is still kept in m_boundColor, where DrawPasses tests
// its format.
void RenderContext::Bind(Asset<RenderTexture> color, Asset<RenderTexture> depthOwner, LoadAction load) {
    TargetBinding binding;
    if (color && color->Format() == TextureFormat::Depth)
        binding = {nullptr, color.Get()};
    else if (color)
        binding = {color.Get(), depthOwner ? depthOwner->DepthBuffer() : nullptr};
    const Vec2 size = color ? color->Size() : m_device.DisplaySize();
    m_device.SetTarget(binding, load == LoadAction::Load);
    // Every bind resets the viewport to the whole target and drops the scissor, so a buffer must
    // set its own after choosing the target.
    m_device.SetViewport({0.0f, 0.0f, size.x, size.y});
    m_device.SetScissor(std::nullopt);
    m_keywords.Set(PipelineKeywords::LinearTarget, color && HoldsLinearLight(color->Format()));
    m_boundColor = std::move(color);
    m_boundDepthOwner = std::move(depthOwner);
}

void RenderContext::Run(const Commands::Clear& command) {
    std::optional<Color> color = command.Color;
    // Squaring approximates the step from display values to linear light: 0.5 becomes 0.25. Alpha
    // stays as it is.
    if (color && m_keywords.Contains(PipelineKeywords::LinearTarget))
        color = Color(color->Rgb() * color->Rgb(), color->A);
    m_device.Clear(color, command.Depth);
    // A clear of depth alone does not count as drawing to the display.
    m_drewToDisplay |= color && !m_boundColor;
}

void RenderContext::Run(const Commands::SetViewport& command) {
    m_device.SetViewport(command.Pixels);
}

void RenderContext::Run(const Commands::SetScissor& command) {
    m_device.SetScissor(command.Pixels);
}

void RenderContext::Run(const Commands::SetViewProjection& command) {
    m_globals.SetMatrix(ViewProjectionId, command.Projection * command.View);
}

void RenderContext::Run(const Commands::SetGlobal& command) {
    m_globals.Set(command.Name, command.Value);
}

void RenderContext::Run(const Commands::SetGlobalTarget& command) {
    // The target is looked up when the command runs, so a temporary must have been taken by then.
    // The display gives null.
    m_globals.SetTexture(command.Name, ResolveSource(command.Target));
}

void RenderContext::Run(const Commands::SetKeyword& command) {
    m_keywords.Set(command.Keyword, command.Enabled);
}

void RenderContext::Run(const Commands::Mark& command) {
    m_device.Mark(command.Scope, command.Begins);
}

void RenderContext::Run(const Commands::Blit& command) {
    if (!m_copyMaterial)
        m_copyMaterial = MakeAsset<Material>(Assets().Load<Shader>("shaders/blit.shader"));
    Asset<Texture> source = ResolveSource(command.Source);
    const Asset<RenderTexture> destination = Resolve(command.Destination);
    // Neither the display nor the target itself can be read.
    if (!source || source == destination)
        source = Texture::Black();
    // Drawing into Current keeps the viewport, scissor and depth buffer already set. Any other
    // destination is bound afresh, as a whole.
    if (command.Destination != RenderTargetId::Current())
        Bind(destination, nullptr, LoadAction::Load);

    const Vec2 size = source->Size();
    m_blitValues.SetTexture(BlitSourceId, source);
    m_blitValues.SetVector(BlitScaleOffsetId, command.ScaleOffset);
    // A source of 200 by 100 gives 0.005, 0.01, 200 and 100.
    m_blitValues.SetVector(BlitTexelSizeId, {1.0f / size, size});
    m_keywords.Set(PipelineKeywords::LinearSource, HoldsLinearLight(source->Format()));
    const Material& material = command.Material ? *command.Material : *m_copyMaterial;
    DrawPasses({m_fullScreen.Get(), m_fullScreen->Data().Range(0), &material, &m_blitValues}, command.Pass, true);
    // m_blitValues outlives the call, so it must let go of the source here; a temporary would
    // otherwise stay held after its release.
    m_blitValues.SetTexture(BlitSourceId, nullptr);
}

void RenderContext::Run(const Commands::DrawMesh& command) {
    DrawPasses({&*command.Mesh, command.Range, &*command.Material, &command.Values, command.Placement}, command.Pass,
               false);
}

void RenderContext::DrawPasses(const DrawItem& item, int pass, bool coversTarget) {
    const Material& material = *item.Material;
    const int end = pass == AllPasses ? static_cast<int>(material.Shader->Passes.size()) : pass + 1;
    for (int index = pass == AllPasses ? 0 : pass; index < end; ++index) {
        const ShaderPass& chosen = PassAt(material, index);
        DrawCall call = CallOf({&item, &material, &chosen, VariantOf(item, material, chosen)});
        if (coversTarget) {
            // A full-screen draw must reach every pixel whatever the pass asks for, so neither
            // facing nor depth may reject it. Depth is written only when the bound target is
            // itself a depth texture.
            call.State.Cull = CullMode::Off;
            call.State.DepthTest = CompareFunction::Always;
            call.State.WritesDepth = m_boundColor && m_boundColor->Format() == TextureFormat::Depth;
        }
        Submit(call);
    }
}

// The item's own material decides whether it takes part, even when an override then supplies the
// shader. The survivors gather in m_sorted, whose memory is reused from call to call; its pointers
// into the items hold only during this one.
void RenderContext::DrawRenderers(std::span<const DrawItem> items, const DrawSettings& settings) {
    m_sorted.clear();
    for (const DrawItem& item : items) {
        const Material& own = *item.Material;
        if (own.RenderQueue < settings.Queues.First || own.RenderQueue > settings.Queues.Last ||
            !settings.Layers.Contains(item.Layer) || !own.IsPassEnabled(settings.Pass))
            continue;
        const int ownPass = own.Shader->FindPass(settings.Pass);
        if (ownPass < 0)
            continue;
        const Material& material = settings.OverrideMaterial ? *settings.OverrideMaterial : own;
        const ShaderPass& pass = PassAt(material, settings.OverrideMaterial ? settings.OverridePass : ownPass);
        m_sorted.push_back({&item, &material, &pass, VariantOf(item, material, pass)});
    }
    Sort(settings.Order);
    for (const SortedItem& sorted : m_sorted) {
        DrawCall call = CallOf(sorted);
        // Set after CallOf, so it replaces the stencil state of the pass along with anything bound
        // to it by the material.
        call.State.Stencil = settings.Stencil;
        if (sorted.Item->TwoSidedShadow && settings.Pass == PassNames::ShadowCaster)
            call.State.Cull = CullMode::Off;
        Submit(call);
    }
}

// Opaque items are grouped by pass and variant to save program changes, with the nearest first
// among equals. Transparent ones negate the distance: 9 and 5 become -9 and -5, so the farther is
// drawn first.
void RenderContext::Sort(DrawOrder order) {
    // The item's address settles ties, which keeps equals in the order of their enabling from frame to frame.
    if (order == DrawOrder::Opaque)
        std::ranges::sort(m_sorted, {}, [](const SortedItem& s) {
            return std::tuple(s.DrawnWith->RenderQueue, s.Pass, s.Variant, s.Item->SortingOrder, s.Item->Distance,
                              s.Item);
        });
    else if (order == DrawOrder::Transparent)
        std::ranges::sort(m_sorted, {}, [](const SortedItem& s) {
            return std::tuple(s.DrawnWith->RenderQueue, s.Item->SortingOrder, -s.Item->Distance, s.Item);
        });
}

// VariantOf and CallOf share this list, so a texture keyword is judged by the same values that the
// draw carries.
ValueLayers RenderContext::LayersOf(const DrawItem& item, const Material& material) const {
    return {{item.Values, &material.Values, item.Probe, &m_globals, &material.Shader->Defaults}};
}

// Bit i stands for keyword i of the pass: with the first and third on, the variant is 1 + 4 = 5.
// The order of Keywords thus gives the bits their meaning, and a pass can have no more keywords
// than ShaderVariant has bits.
ShaderVariant RenderContext::VariantOf(const DrawItem& item, const Material& material, const ShaderPass& pass) const {
    const auto isOn = [&](const ShaderPass::Keyword& keyword) {
        // A keyword tied to a texture follows that texture alone; a name that is set but holds
        // null counts as off.
        if (keyword.Texture) {
            const auto* texture = std::get_if<Asset<Texture>>(LayersOf(item, material).Find(keyword.Texture));
            return texture && *texture;
        }
        if (keyword.Name == PipelineKeywords::Instanced)
            return !item.Instances.empty();
        // The item's refusal beats the keyword, even where the pipeline has set it for everything.
        if (keyword.Name == PipelineKeywords::Shadows && !item.ReceivesShadows)
            return false;
        return material.Keywords.Contains(keyword.Name) || m_keywords.Contains(keyword.Name);
    };
    ShaderVariant variant = 0;
    for (size_t i = 0; i < pass.Keywords.size(); ++i)
        variant |= ShaderVariant{isOn(pass.Keywords[i])} << i;
    return variant;
}

DrawCall RenderContext::CallOf(const SortedItem& sorted) const {
    const DrawItem& item = *sorted.Item;
    DrawCall call{item.Mesh,      item.Range,         item.Placement,
                  item.Instances, sorted.DrawnWith,   sorted.Pass,
                  sorted.Variant, sorted.Pass->State, LayersOf(item, *sorted.DrawnWith)};
    // Only the values of the material drawn with are asked, not the item's or the globals. A
    // missing value keeps the state of the pass, and the change lands in the call's copy, not in
    // the shared pass.
    for (const ShaderPass::StateBinding& binding : sorted.Pass->Bindings)
        if (const auto* value = std::get_if<Vec4>(sorted.DrawnWith->Values.Find(binding.Value)))
            binding.Apply(call.State, Math::ToInt(value->x));
    return call;
}

void RenderContext::Submit(const DrawCall& call) {
    // Widening to size_t keeps the sum from wrapping. The check precedes the test for an empty
    // range, so a zero count that starts past the end throws too.
    if (size_t{call.Range.First} + call.Range.Count > call.Mesh->IndexCount())
        throw std::out_of_range(fmt::format("A draw runs past the indices of the mesh '{}'", call.Mesh->AssetName()));
    if (call.Range.Count == 0)
        return;
    m_device.Draw(call);
    m_drewToDisplay |= !m_boundColor;

    const std::pair program(call.Pass, call.Variant);
    // m_lastProgram survives EndFrame, so a frame that opens with the program the last one closed
    // with counts no change for it.
    m_statistics.ShaderChanges += std::exchange(m_lastProgram, program) != program;
    // 36 indices in 10 instances count as 12 * 10 = 120 triangles; without instances they count as
    // 12.
    m_statistics.Triangles += static_cast<int>(call.Range.Count / 3 * std::max<size_t>(call.Instances.size(), 1));
    ++m_statistics.Draws;
}

} // namespace Platform
