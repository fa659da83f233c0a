/*
 * Keeps OpenGL copies of meshes, textures and shader programs in step with the resources they
 * stand for. Binding a mesh or texture compares the resource's version with the one last seen and
 * uploads on a difference, after which the resource is told to let go of its own data. A pass
 * looks for a variant's program in its own map, then among the context's programs by source text,
 * and only then compiles. Feeding a sampler binds its texture, so a draw also refreshes the
 * textures that it reads. Meshes and textures delete their names only while the context lives.
 */
#include "platform/graphics/device/GlObjects.h"

#include "platform/device/Log.h"
#include "platform/graphics/Mipmaps.h"

namespace Platform {
namespace {

// Records the buffer now bound at GL_ARRAY_BUFFER in the vertex array now bound, so both must be
// in place. Types other than float are normalised: a colour byte of 255 reaches the shader as 1.0.
void DescribeAttribute(GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

GLenum InternalFormat(const Texture& texture, const GraphicsDeviceInfo& device) {
    const auto* target = dynamic_cast<const RenderTexture*>(&texture);
    if (target && !device.SupportsTarget(texture.Format()))
        return GL_RGBA8;
    switch (texture.Format()) {
    case TextureFormat::Rgba8: return texture.IsOnRgb565Levels() ? GL_RGB565 : GL_RGBA8;
    case TextureFormat::Rgba16F: return GL_RGBA16F;
    // Texels are sent as four floats each, which the packed format does not accept, so only a
    // render target gets it.
    case TextureFormat::Rg11B10F: return target ? GL_R11F_G11F_B10F : GL_RGBA16F;
    case TextureFormat::R8: return GL_R8;
    // Stencil comes only with a target of more than 16 depth bits: 24 gives depth with stencil, 16
    // gives plain depth.
    case TextureFormat::Depth:
        return target && target->Descriptor().DepthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    }
    return GL_RGBA8;
}

// A sampler type left out here would get no texture unit in Build, and Feed would treat it as a
// plain value.
bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_2D_SHADOW ||
           type == GL_SAMPLER_CUBE;
}

/// Adds the compiler's complaints to `errors`.
void AttachStage(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        errors += log.data();
    }
    // A failed stage is attached all the same, so that linking fails and Link reports it. The
    // deletion below only marks the shader, which lives on until the program lets go of it.
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

/// 0 for a failure, which is logged.
GLuint Link(const ShaderPass& pass, const std::string& vertex, const std::string& fragment) {
    const GLuint program = glCreateProgram();
    std::string errors;
    AttachStage(program, GL_VERTEX_SHADER, vertex, errors);
    AttachStage(program, GL_FRAGMENT_SHADER, fragment, errors);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    Log::Error("{}: the pass {} does not compile: {}", pass.File, pass.Name.Name(),
               errors.empty() ? log.data() : errors);
    glDeleteProgram(program);
    return 0;
}

} // namespace

GlMesh::GlMesh(GlContext& context) : GlObject(context) {
    glGenVertexArrays(1, &m_array);
    glGenBuffers(2, m_buffers.data());
    // The vertex array must be bound first, as it records the index buffer and the attributes;
    // Bind then needs only the array to restore them. It does not record the GL_ARRAY_BUFFER
    // binding, so an upload binds that buffer again.
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    DescribeAttribute(PositionAt, 3, GL_FLOAT, offsetof(Vertex, Position));
    DescribeAttribute(NormalAt, 3, GL_FLOAT, offsetof(Vertex, Normal));
    DescribeAttribute(UvAt, 2, GL_FLOAT, offsetof(Vertex, Uv));
    DescribeAttribute(ColorAt, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, Color));
}

GlMesh::~GlMesh() {
    // Once the context is gone, the same numbers could name objects of a newer one.
    if (IsLive()) {
        glDeleteVertexArrays(1, &m_array);
        glDeleteBuffers(2, m_buffers.data());
    }
}

void GlMesh::Bind(const Mesh& mesh) {
    glBindVertexArray(m_array);
    if (m_version == mesh.Version())
        return;
    const MeshData& data = mesh.Data();
    // The draw call itself need not check indices, and one past the end would read outside the
    // buffer: four vertices allow 0 to 3. The throw comes before m_version is set, so the next
    // Bind checks again.
    if (!data.Indices.empty() && std::ranges::max(data.Indices) >= data.Vertices.size())
        throw std::out_of_range(fmt::format("An index of the mesh '{}' names no vertex", mesh.AssetName()));
    const GLenum usage = m_version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::span(data.Vertices).size_bytes(), data.Vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(data.Indices).size_bytes(), data.Indices.data(), usage);
    m_version = mesh.Version();
    // The driver has its own copy now.
    mesh.LetGoOfData();
}

GlTexture::GlTexture(GlContext& context) : GlObject(context) {
    glGenTextures(1, &m_name);
}

GlTexture::~GlTexture() {
    if (IsLive())
        glDeleteTextures(1, &m_name);
}

void GlTexture::Bind(const Texture& texture, const GlContext& context) {
    // Storage made by glTexStorage is fixed for the life of its name, so another format needs a
    // new name. That name has neither texels nor parameters, and resetting the version and the
    // sampling makes the steps below send both again.
    if (m_internalFormat != GL_NONE && m_internalFormat != InternalFormat(texture, context.Info)) {
        // Its texels were changed off the levels that 16 bits hold: the storage is made anew.
        glDeleteTextures(1, &m_name);
        glGenTextures(1, &m_name);
        m_internalFormat = GL_NONE;
        m_version = 0;
        m_sampling.reset();
    }
    if (m_internalFormat == GL_NONE)
        Allocate(texture, context);
    glBindTexture(m_target, m_name);
    // The version is taken over even when there are no texels to send, as for a texture that is
    // only drawn into.
    if (std::exchange(m_version, texture.Version()) != texture.Version() && texture.HasTexels())
        Upload(texture);
    if (const Sampling sampling{texture.Filter, texture.Wrap, texture.ComparesDepth}; m_sampling != sampling) {
        m_sampling = sampling;
        SetSampling(texture, context);
    }
}

void GlTexture::Allocate(const Texture& texture, const GlContext& context) {
    const TextureDimension dimension = texture.Dimension();
    m_target = dimension == TextureDimension::Array  ? GL_TEXTURE_2D_ARRAY
               : dimension == TextureDimension::Cube ? GL_TEXTURE_CUBE_MAP
                                                     : GL_TEXTURE_2D;
    m_internalFormat = InternalFormat(texture, context.Info);
    // A cube's levels are made on the device from its first.
    m_mipmaps = texture.Mipmaps && (texture.HasTexels() || dimension == TextureDimension::Cube);
    // The bit width of the longer side counts the halvings down to 1: 256 by 64 has 9 levels, and
    // 100 has 7 (100, 50, 25, 12, 6, 3, 1).
    const int levels =
        m_mipmaps ? std::bit_width(static_cast<unsigned>(std::max(texture.Width(), texture.Height()))) : 1;
    glBindTexture(m_target, m_name);
    if (m_target != GL_TEXTURE_2D_ARRAY)
        glTexStorage2D(m_target, levels, m_internalFormat, texture.Width(), texture.Height());
    else
        glTexStorage3D(m_target, levels, m_internalFormat, texture.Width(), texture.Height(), texture.LayerCount());
}

void GlTexture::Upload(const Texture& texture) const {
    const TextureFormat format = texture.Format();
    const std::span<const uint8_t> bytes = texture.Bytes();
    std::vector<uint16_t> packed;
    SendLevel(0, texture.Size(), texture.LayerCount(), format, bytes, packed);
    if (m_mipmaps && HoldsLinearLight(format)) {
        glGenerateMipmap(m_target);
    } else if (m_mipmaps) {
        const int channels = format == TextureFormat::R8 ? 1 : 4;
        std::vector<uint8_t> level, next;
        std::span<const uint8_t> last = bytes;
        Vec2i size = texture.Size();
        // HalveLevel reads one buffer and writes another. The swap turns the fresh level into the
        // next source, and the older buffer is filled again. The loop ends at 1 by 1, so
        // NextLevelSize has to reach that in as many steps as Allocate reserved levels; a texture
        // of 1 by 1 sends no more than its first.
        for (int index = 1; size != Vec2i(1); ++index, last = level) {
            HalveLevel(last, size, texture.LayerCount(), channels, next);
            level.swap(next);
            size = NextLevelSize(size);
            SendLevel(index, size, texture.LayerCount(), format, level, packed);
        }
    }
    // The driver has its own copy now.
    texture.LetGoOfTexels();
}

void GlTexture::SendLevel(int level, Vec2i size, int layers, TextureFormat format, std::span<const uint8_t> bytes,
                          std::vector<uint16_t>& packed) const {
    GLenum channels = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    GLenum type = HoldsLinearLight(format) ? GL_FLOAT : GL_UNSIGNED_BYTE;
    const void* texels = bytes.data();
    if (m_internalFormat == GL_RGB565) {
        // Packed here, so that the driver copies the texels as they are and rounds none of them.
        packed.resize(bytes.size() / 4);
        for (size_t i = 0; i < packed.size(); ++i) {
            const uint8_t* texel = &bytes[4 * i];
            // Red takes the top five bits, green the middle six and blue the low five: levels 31,
            // 63 and 0 give 0xFFE0. Alpha is dropped.
            packed[i] = static_cast<uint16_t>(NearestLevel<5>[texel[0]] << 11 | NearestLevel<6>[texel[1]] << 5 |
                                              NearestLevel<5>[texel[2]]);
        }
        channels = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
        texels = packed.data();
    }
    if (m_target == GL_TEXTURE_2D)
        glTexSubImage2D(m_target, level, 0, 0, size.x, size.y, channels, type, texels);
    else
        glTexSubImage3D(m_target, level, 0, 0, 0, size.x, size.y, layers, channels, type, texels);
}

void GlTexture::SetSampling(const Texture& texture, const GlContext& context) const {
    // Plain depth cannot be filtered.
    const bool smooth =
        texture.Filter != FilterMode::Point && (texture.Format() != TextureFormat::Depth || texture.ComparesDepth);
    // A software rasteriser pays a third more for the second level, and hundreds of times more for anisotropy.
    const bool finest = texture.Filter == FilterMode::Trilinear && m_mipmaps && !context.Info.IsSoftware;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint oneLevel = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = texture.Wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(m_target, GL_TEXTURE_MAG_FILTER, magnify);
    // A trilinear texture with mipmaps blends two levels on hardware, but takes the nearest level
    // on a software rasteriser. Without mipmaps the filter is the same as for magnifying.
    glTexParameteri(m_target, GL_TEXTURE_MIN_FILTER, finest ? GL_LINEAR_MIPMAP_LINEAR : m_mipmaps ? oneLevel : magnify);
    glTexParameteri(m_target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(m_target, GL_TEXTURE_WRAP_T, wrap);
    if (m_target == GL_TEXTURE_CUBE_MAP)
        glTexParameteri(m_target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(m_target, GL_TEXTURE_COMPARE_MODE, texture.ComparesDepth ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    // Above 1 only where the constructor of GlDevice found the extension. The value 1 is sent too,
    // to undo an earlier setting when the filter changes.
    if (context.Anisotropy > 1.0f)
        glTexParameterf(m_target, GL_TEXTURE_MAX_ANISOTROPY_EXT, finest ? context.Anisotropy : 1.0f);
}

bool GlPass::Use(const ShaderPass& pass, const DrawCall& call, GlContext& context) {
    auto found = m_programs.find(call.Variant);
    // The pointer stays good as the context gains programs, because a std::map does not move its
    // elements. A failed program is kept as well, with the name 0, so it is neither compiled nor
    // logged again for each draw.
    if (found == m_programs.end())
        found = m_programs.emplace(call.Variant, &ProgramOf(pass, call.Variant, context)).first;
    const GlProgram& program = *found->second;
    if (program.Name == 0)
        return false;
    glUseProgram(program.Name);
    glUniformMatrix4fv(program.Model, 1, GL_FALSE, &call.Placement[0].x);
    // A program keeps its uniforms between draws, and passes with equal texts share one program.
    // So each uniform is fed every time, even without a value, or it would show what another draw
    // left.
    for (const GlProgram::Uniform& uniform : program.Uniforms)
        Feed(uniform, call.Values.Find(uniform.Name), context);
    return true;
}

const GlProgram& GlPass::ProgramOf(const ShaderPass& pass, ShaderVariant variant, GlContext& context) {
    auto texts = std::pair(pass.Compose("VERTEX", variant), pass.Compose("FRAGMENT", variant));
    if (const auto kept = context.Programs.find(texts); kept != context.Programs.end())
        return kept->second;
    GlProgram program = Build(pass, texts.first, texts.second);
    // Counts the failed attempts too, but not programs found by their texts.
    ++context.ProgramsLinked;
    return context.Programs.emplace(std::move(texts), std::move(program)).first->second;
}

GlProgram GlPass::Build(const ShaderPass& pass, const std::string& vertex, const std::string& fragment) {
    GlProgram program{Link(pass, vertex, fragment)};
    if (program.Name == 0)
        return program;
    // glUniform1i below acts on the current program.
    glUseProgram(program.Name);
    GLint count = 0, units = 0;
    glGetProgramiv(program.Name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        GlProgram::Uniform uniform;
        std::array<char, 128> text{};
        glGetActiveUniform(program.Name, i, text.size(), nullptr, &uniform.Count, &uniform.Type, text.data());
        const std::string_view name = text.data();
        // GL reports an array as its name with [0] at the end, while values are looked up by the
        // bare name. Without a bracket, find gives npos and the whole name is kept.
        uniform.Name = name.substr(0, name.find('['));
        uniform.Location = glGetUniformLocation(program.Name, text.data());
        // A sampler's unit is set once here and stays with the program; Feed only changes the
        // texture bound at that unit.
        if (IsSampler(uniform.Type))
            glUniform1i(uniform.Location, uniform.Unit = units++);
        // Kept out of the list because Use sends it from the call's placement, not from its
        // values.
        if (name == "_Model")
            program.Model = uniform.Location;
        else
            program.Uniforms.push_back(uniform);
    }
    return program;
}

void GlPass::Feed(const GlProgram::Uniform& uniform, const ShaderValues::Value* value, GlContext& context) {
    if (IsSampler(uniform.Type)) {
        const auto* given = std::get_if<Asset<Texture>>(value);
        const Texture& texture = given && *given ? **given : *context.MissingTexture;
        // The unit is chosen first, since Bind works on whichever is active, for an upload as
        // well.
        glActiveTexture(GL_TEXTURE0 + uniform.Unit);
        In<GlTexture>(texture.OnDevice(), context).Bind(texture, context);
        return;
    }
    if (const auto* array = std::get_if<std::vector<Vec4>>(value);
        array && !array->empty() && uniform.Type == GL_FLOAT_VEC4) {
        // The lesser count keeps the read inside the vector: 3 values for an array of 8 set the
        // first 3 and leave the rest as they were.
        glUniform4fv(uniform.Location, std::min<GLint>(uniform.Count, array->size()), &array->front().x);
        return;
    }
    static const Mat4 identity(1.0f);
    const auto* matrix = std::get_if<Mat4>(value);
    // A missing value, or one of the wrong type, feeds zeros to a number or vector and the
    // identity to a matrix. Shorter types take the leading components, so a float reads x alone.
    const Vec4 vector = std::get_if<Vec4>(value) ? std::get<Vec4>(*value) : Vec4(0.0f);
    switch (uniform.Type) {
    case GL_FLOAT: glUniform1f(uniform.Location, vector.x); break;
    case GL_INT: glUniform1i(uniform.Location, Math::ToInt(vector.x)); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, 1, &vector.x); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, 1, &vector.x); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.Location, 1, &vector.x); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, &(matrix ? *matrix : identity)[0].x); break;
    default: break;
    }
}

} // namespace Platform
