/*
 * Carries out a frame's graphics commands as OpenGL calls. A draw makes its shader pass current
 * and feeds it, applies the render state, binds the mesh and then issues the indexed call,
 * streaming the instances first when there are some. Textures, meshes and passes are reached
 * through twins in the resources' own slots, which share one context object. Off-screen drawing
 * and reading use one framebuffer each, whose attachments are swapped as targets change. On a
 * software rasteriser the draws are also counted into runs, each closed by a flush and a fence.
 */
#include "platform/graphics/device/GlDevice.h"

namespace Platform {
namespace {

constexpr float MostAnisotropy = 8.0f;
/// A software rasteriser only starts on what it is handed, so it gets the draws in runs of this many, and fills the
/// target while the next run is being sent.
constexpr int DrawsPerFlush = 50;
/// The runs that a software rasteriser may have been handed and not yet drawn. It keeps each run in a slot of its own,
/// with the run's lists and a hold on every texture that the run reads, until it fills that slot again; it fills the
/// first free one, and makes a new one when none is free. Runs sent as fast as the frame makes them piled up on a busy
/// machine, and the slots so made were seldom filled again: they held textures that the game had deleted races before,
/// 68 MiB of textures in the first race of a session and 194 in the seventh. Held to this many, the few slots are
/// filled in turn every frame, and what the driver keeps is what the last runs read.
constexpr size_t MostRunsInFlight = 2;

// In the order of the enumerations.
constexpr std::array<GLenum, 8> BlendFactors{GL_ZERO,      GL_ONE,
                                             GL_SRC_COLOR, GL_DST_COLOR,
                                             GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                             GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
constexpr std::array<GLenum, 8> Comparisons{GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr std::array<GLenum, 6> StencilOperations{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

// The enumerator's number is the index, so a table must follow its enumeration. A value past the
// end throws std::out_of_range.
GLenum Pick(const auto& table, auto value) {
    return table.at(static_cast<size_t>(value));
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

std::string Text(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

GraphicsDeviceInfo QueryDevice() {
    GraphicsDeviceInfo info{Text(GL_RENDERER), Text(GL_VENDOR), Text(GL_VERSION)};
    for (const char* rasteriser : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        info.IsSoftware |= info.Name.find(rasteriser) != std::string::npos;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.MaxTextureSize);
    // epoxy gives a version as ten times the major number plus the minor, so 32 is 3.2; below that
    // the extension decides.
    info.FloatTargets = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    return info;
}

/// Drivers pass over a setting that changes nothing, so none is remembered here.
void Apply(const RenderState& state, bool mirrored) {
    Switch(GL_BLEND, state.Blends());
    // Coverage adds up as itself, not as its square.
    const BlendFactor alphaSource = state.Source == BlendFactor::SrcAlpha ? BlendFactor::One : state.Source;
    // Source alpha 0.5 over a target alpha of 0, with one minus source alpha as the destination
    // factor, stores 0.5 * 1 + 0 * 0.5 = 0.5; the colour's own factor would store 0.25.
    glBlendFuncSeparate(Pick(BlendFactors, state.Source), Pick(BlendFactors, state.Destination),
                        Pick(BlendFactors, alphaSource), Pick(BlendFactors, state.Destination));
    glColorMask(state.WritesColor, state.WritesColor, state.WritesColor, state.WritesAlpha);

    Switch(GL_CULL_FACE, state.Cull != CullMode::Off);
    glCullFace(state.Cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // A mirroring placement reverses the winding of the triangles, so their front is then the
    // anticlockwise side. Without the swap, culling would drop the wrong faces.
    glFrontFace(mirrored ? GL_CCW : GL_CW);

    // GL writes no depth while the depth test is off, so a state that passes everything but writes
    // depth still needs it on.
    Switch(GL_DEPTH_TEST, state.DepthTest != CompareFunction::Always || state.WritesDepth);
    glDepthFunc(Pick(Comparisons, state.DepthTest));
    glDepthMask(state.WritesDepth);
    Switch(GL_POLYGON_OFFSET_FILL, state.DepthOffset != 0.0f);
    glPolygonOffset(state.DepthOffset, 2.0f * state.DepthOffset);

    const StencilState& stencil = state.Stencil;
    Switch(GL_STENCIL_TEST, stencil.Enabled);
    if (stencil.Enabled) {
        glStencilFunc(Pick(Comparisons, stencil.Compare), stencil.Reference, 0xFF);
        glStencilOp(Pick(StencilOperations, stencil.Fail), Pick(StencilOperations, stencil.DepthFail),
                    Pick(StencilOperations, stencil.Pass));
    }
}

/// x, y, width and height.
glm::ivec4 WholePixels(const Rect& pixels) {
    // The size is measured from the rounded minimum, so that rectangles sharing an edge still
    // meet: edges at 10.4 and 15.7 give a start of 10 and a width of round(5.7) = 6, and a
    // neighbour from 15.7 starts at 16. A negative size, which GL refuses, becomes 0.
    const Vec2i min(Math::RoundToInt(pixels.X), Math::RoundToInt(pixels.Y));
    return {min, Math::RoundToInt(std::fmax(pixels.Max().x - static_cast<float>(min.x), 0.0f)),
            Math::RoundToInt(std::fmax(pixels.Max().y - static_cast<float>(min.y), 0.0f))};
}

Image ReadLinearLight(Vec2i size) {
    std::vector<Vec4> light(static_cast<size_t>(size.x) * size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_FLOAT, light.data());
    Image image(size.x, size.y);
    // The square root brightens linear light for storage in bytes: 0.25 becomes 0.5. Negative
    // light is raised to 0 first, as its root would be NaN, and alpha is not curved.
    std::ranges::transform(light, image.Pixels.begin(),
                           [](Vec4 pixel) { return Color(glm::sqrt(glm::max(Vec3(pixel), 0.0f)), pixel.w).Packed(); });
    return image;
}

} // namespace

// A base is built before its subclass's own members and destroyed after them, so the context must
// be current before this runs and still be so in the destructor.
GlDevice::GlDevice() {
    m_context->Info = QueryDevice();
    if (!Info().IsSoftware && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_context->Anisotropy);
        m_context->Anisotropy = std::min(m_context->Anisotropy, MostAnisotropy);
    }
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenBuffers(1, &m_instanceBuffer);
    // GL's default of 4 expects each row to start at a multiple of four bytes. Rows of R8 or 565
    // texels are sent without padding, so an odd width would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

GlDevice::~GlDevice() {
    for (GLsync run : m_runsInFlight)
        glDeleteSync(run);
    glDeleteFramebuffers(1, &m_drawFramebuffer);
    glDeleteFramebuffers(1, &m_readFramebuffer);
    glDeleteBuffers(1, &m_instanceBuffer);
}

void GlDevice::Attach(GLenum binding, TargetBinding target) {
    const auto twinOf = [&](const RenderTexture* texture) -> const GlTexture* {
        if (!texture)
            return nullptr;
        // Bind gives the texture its storage on first use, before it is attached. It also replaces
        // what the active unit had bound.
        auto& twin = GlObject::In<GlTexture>(texture->OnDevice(), *m_context);
        twin.Bind(*texture, *m_context);
        return &twin;
    };
    const GlTexture* color = twinOf(target.Color);
    const GlTexture* depth = twinOf(target.Depth);
    const bool stencil = depth && depth->HasStencil();
    glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color ? color->Name() : 0, 0);
    // The framebuffer is reused, so a stencil left by an earlier target is taken off when the new
    // depth has none. The combined attachment point sets both at once.
    if (!stencil)
        glFramebufferTexture2D(binding, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(binding, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           depth ? depth->Name() : 0, 0);
}

void GlDevice::SetTarget(TargetBinding target, bool keepContents) {
    // The driver hands over what was drawn into a target as the target changes: it is a run, and counts as one.
    if (Info().IsSoftware && std::exchange(m_unflushedDraws, 0) > 0)
        SendRun();
    m_target = target;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.IsDisplay() ? 0 : m_drawFramebuffer);
    if (!target.IsDisplay())
        Attach(GL_DRAW_FRAMEBUFFER, target);
    // The old colour becomes undefined, which spares the driver from loading it, so the caller
    // must cover or clear whatever it will use. Depth is not given up here.
    if (!keepContents && target.Color) {
        constexpr GLenum Attachment = GL_COLOR_ATTACHMENT0;
        glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 1, &Attachment);
    }
}

void GlDevice::SetViewport(const Rect& pixels) {
    const glm::ivec4 box = WholePixels(pixels);
    glViewport(box.x, box.y, box.z, box.w);
}

void GlDevice::SetScissor(const std::optional<Rect>& pixels) {
    Switch(GL_SCISSOR_TEST, pixels.has_value());
    if (pixels) {
        const glm::ivec4 box = WholePixels(*pixels);
        glScissor(box.x, box.y, box.z, box.w);
    }
}

void GlDevice::Clear(const std::optional<Color>& color, bool depth) {
    // glClear obeys the write masks, which the last draw may have left shut. Apply sets them again
    // for the next draw.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (color)
        glClearColor(color->R, color->G, color->B, color->A);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void GlDevice::Draw(const DrawCall& call) {
    const auto use = [&](const ShaderPass& pass) {
        return GlObject::In<GlPass>(pass.OnDevice, *m_context).Use(pass, call, *m_context);
    };
    // A pass that does not compile is replaced by the first one of the placeholder shader; if that
    // fails too, the draw is dropped and not counted.
    if (!use(*call.Pass) && !use(m_context->FaultyShader->Passes.front()))
        return;
    Apply(call.State, glm::determinant(Mat3(call.Placement)) < 0.0f);
    GlObject::In<GlMesh>(call.Mesh->OnDevice(), *m_context).Bind(*call.Mesh);

    const GLenum mode = call.Mesh->GetTopology() == Topology::Lines ? GL_LINES : GL_TRIANGLES;
    // With an index buffer bound, the pointer is a byte offset: a first index of 6 becomes 24.
    const auto* firstIndex = reinterpret_cast<const void*>(call.Range.First * sizeof(uint32_t));
    if (call.Instances.empty())
        glDrawElements(mode, call.Range.Count, GL_UNSIGNED_INT, firstIndex);
    else
        DrawInstances(call, mode, firstIndex);
    if (Info().IsSoftware && ++m_unflushedDraws == DrawsPerFlush) {
        SendRun();
        m_unflushedDraws = 0;
    }
}

void GlDevice::SendRun() {
    glFlush();
    if (!Info().IsSoftware)
        return;
    m_runsInFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (m_runsInFlight.size() > MostRunsInFlight) {
        // A fence is made after its own run's flush, so the next run's flush is what sends it.
        // With two runs allowed, the oldest has had two later flushes, and the wait needs no flush
        // flag; with a limit of 0 it would wait on a fence not yet sent.
        glClientWaitSync(m_runsInFlight.front(), 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(m_runsInFlight.front());
        m_runsInFlight.pop_front();
    }
}

void GlDevice::DrawInstances(const DrawCall& call, GLenum mode, const void* firstIndex) const {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, call.Instances.size_bytes(), call.Instances.data(), GL_STREAM_DRAW);
    // Locations 4 to 8 read offsets 0, 16, 32, 48 and 64: the four columns of the placement, then
    // the colour. MeshInstance must keep that layout.
    for (GLuint location = InstancePlacementAt; location <= InstanceColorAt; ++location) {
        const size_t offset = (location - InstancePlacementAt) * sizeof(Vec4);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    }
    glDrawElementsInstanced(mode, call.Range.Count, GL_UNSIGNED_INT, firstIndex, call.Instances.size());
    // The enabled arrays are recorded in the mesh's vertex array. Left on, they would make a later
    // draw without instances read this buffer.
    for (GLuint location = InstancePlacementAt; location <= InstanceColorAt; ++location)
        glDisableVertexAttribArray(location);
}

void GlDevice::CopyToCube(const RenderTexture& source, const RenderTexture& cube, int faceIndex) {
    if (cube.Dimension() != TextureDimension::Cube)
        throw std::invalid_argument(fmt::format("The texture '{}' is not a cube", cube.AssetName()));
    const bool fromCube = source.Dimension() == TextureDimension::Cube;
    // A cube source goes with a negative index and copies all six faces; a flat source needs a
    // face from 0 to 5. So a cube with 2 throws, and so does a flat one with -1.
    if (fromCube != (faceIndex < 0) || faceIndex > 5)
        throw std::invalid_argument(fmt::format("'{}' has no face {} to copy", source.AssetName(), faceIndex));
    auto& from = GlObject::In<GlTexture>(source.OnDevice(), *m_context);
    from.Bind(source, *m_context);
    auto& to = GlObject::In<GlTexture>(cube.OnDevice(), *m_context);
    to.Bind(cube, *m_context);
    // A blit is cut to the scissor, so the test is off for the copy and then put back as found.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    const GLenum filter = source.Size() == cube.Size() ? GL_NEAREST : GL_LINEAR;
    for (int face = std::max(faceIndex, 0); face <= (fromCube ? 5 : faceIndex); ++face) {
        const GLenum side = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, fromCube ? side : GL_TEXTURE_2D, from.Name(),
                               0);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, side, to.Name(), 0);
        glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, cube.Width(), cube.Height(), GL_COLOR_BUFFER_BIT,
                          filter);
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    Switch(GL_SCISSOR_TEST, scissor == GL_TRUE);
    // The copy overwrote the draw framebuffer's attachments, so the target is attached again,
    // keeping what was already drawn into it.
    SetTarget(m_target, true);
}

void GlDevice::GenerateMipmaps(const RenderTexture& texture) {
    auto& twin = GlObject::In<GlTexture>(texture.OnDevice(), *m_context);
    twin.Bind(texture, *m_context);
    if (twin.HasMipmaps())
        glGenerateMipmap(twin.Target());
}

Image GlDevice::Read(const RenderTexture* source) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? m_readFramebuffer : 0);
    if (source)
        Attach(GL_READ_FRAMEBUFFER, {source});
    const Vec2i size = source ? source->Size() : DisplaySize();
    if (source && HoldsLinearLight(source->Format()) && Info().FloatTargets)
        return ReadLinearLight(size);
    Image image(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // The display's alpha is no part of the picture: black's bits fill it in and leave the colours
    // as read.
    if (!source)
        for (uint32_t& pixel : image.Pixels)
            pixel |= Color::Black.Packed();
    return image;
}

} // namespace Platform
