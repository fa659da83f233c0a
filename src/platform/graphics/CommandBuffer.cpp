/*
 * Records each call as one value at the end of m_commands, so the order of calls is the order in
 * Recorded, and nothing is drawn here. The list itself is borrowed: the constructor moves one out
 * of a static pool and the destructor moves it back. The pool has no lock, so buffers must not be
 * made or destroyed on two threads at once.
 */
#include "platform/graphics/CommandBuffer.h"

namespace Platform {
namespace {

std::vector<std::vector<Commands::Any>>& SpareLists() {
    static std::vector<std::vector<Commands::Any>> lists;
    return lists;
}

} // namespace

CommandBuffer::CommandBuffer(std::string_view name) : m_name(name) {
    if (auto& spare = SpareLists(); !spare.empty()) {
        m_commands = std::move(spare.back());
        spare.pop_back();
    }
}

CommandBuffer::~CommandBuffer() {
    // Clearing first lets go of the assets that the commands hold, while the list keeps its
    // capacity for the next buffer.
    Clear();
    SpareLists().push_back(std::move(m_commands));
}

void CommandBuffer::GetTemporary(ShaderId name, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    m_commands.emplace_back(Commands::GetTemporary{name, descriptor, filter});
}

void CommandBuffer::ReleaseTemporary(ShaderId name) {
    m_commands.emplace_back(Commands::ReleaseTemporary{name});
}

void CommandBuffer::SetTarget(RenderTargetId color, LoadAction load) {
    m_commands.emplace_back(Commands::SetTarget{std::move(color), std::nullopt, load});
}

void CommandBuffer::SetTarget(RenderTargetId color, RenderTargetId depth, LoadAction load) {
    m_commands.emplace_back(Commands::SetTarget{std::move(color), std::move(depth), load});
}

void CommandBuffer::ClearTarget(std::optional<Color> color, bool depth) {
    m_commands.emplace_back(Commands::Clear{color, depth});
}

void CommandBuffer::SetViewport(const Rect& pixels) {
    m_commands.emplace_back(Commands::SetViewport{pixels});
}

void CommandBuffer::SetScissor(std::optional<Rect> pixels) {
    m_commands.emplace_back(Commands::SetScissor{pixels});
}

void CommandBuffer::SetViewProjection(const Mat4& view, const Mat4& projection) {
    m_commands.emplace_back(Commands::SetViewProjection{view, projection});
}

void CommandBuffer::SetGlobalVector(ShaderId name, Vec4 value) {
    m_commands.emplace_back(Commands::SetGlobal{name, value});
}

void CommandBuffer::SetGlobalMatrix(ShaderId name, const Mat4& value) {
    m_commands.emplace_back(Commands::SetGlobal{name, value});
}

void CommandBuffer::SetGlobalTexture(ShaderId name, RenderTargetId target) {
    m_commands.emplace_back(Commands::SetGlobalTarget{name, std::move(target)});
}

void CommandBuffer::SetKeyword(ShaderId keyword, bool enabled) {
    m_commands.emplace_back(Commands::SetKeyword{keyword, enabled});
}

void CommandBuffer::Blit(RenderTargetId source, RenderTargetId destination, Vec2 scale, Vec2 offset) {
    // Scale lands in xy and offset in zw, so the defaults give {1, 1, 0, 0}.
    m_commands.emplace_back(Commands::Blit{std::move(source), std::move(destination), nullptr, 0, {scale, offset}});
}

void CommandBuffer::Blit(RenderTargetId source, RenderTargetId destination, Asset<Material> material, int pass) {
    // Chosen before the material is moved from below, after which the test would find it empty. An
    // empty material thus records the same command as the plain copy above with its defaults.
    const int chosenPass = material ? pass : 0;
    m_commands.emplace_back(
        Commands::Blit{std::move(source), std::move(destination), std::move(material), chosenPass, {1, 1, 0, 0}});
}

void CommandBuffer::DrawMesh(const Asset<Mesh>& mesh, const Mat4& placement, Asset<Material> material, int subMesh,
                             int pass, ShaderValues values) {
    // The range is looked up now, not when the command runs: the mesh must be set, and later
    // changes to its submeshes do not reach this command.
    m_commands.emplace_back(
        Commands::DrawMesh{mesh, mesh->Range(subMesh), placement, std::move(material), pass, std::move(values)});
}

void CommandBuffer::DrawRange(Asset<Mesh> mesh, SubMesh range, Asset<Material> material, ShaderValues values) {
    // The identity leaves the vertices where they are, and only pass 0 is drawn, whereas DrawMesh
    // defaults to AllPasses.
    m_commands.emplace_back(
        Commands::DrawMesh{std::move(mesh), range, Mat4(1.0f), std::move(material), 0, std::move(values)});
}

void CommandBuffer::BeginSample(std::string_view name) {
    m_commands.emplace_back(Commands::Mark{name, true});
}

void CommandBuffer::EndSample(std::string_view name) {
    m_commands.emplace_back(Commands::Mark{name, false});
}

} // namespace Platform
