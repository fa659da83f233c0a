/*
 * Converts meshes to and from binary glTF. Encoding writes each submesh as a primitive whose
 * accessors share one buffer; decoding parses the bytes, checks each accessor it reads against its
 * buffer and hands over one finished mesh at a time. Both directions mirror x, reverse the
 * winding, turn v over and convert colours between sRGB bytes and linear values, so a change to
 * one needs its counterpart in the other.
 */
#include "platform/graphics/Glb.h"

#include "platform/math/Color.h"

#include <tiny_gltf.h>

namespace Platform {
namespace {

// Leads from glTF's right-handed space to the left-handed one here, and back, since it is its own
// inverse.
constexpr Vec3 Mirror{-1.0f, 1.0f, 1.0f};

// Mirroring turns triangles inside out; making 0 1 2 into 0 2 1 turns them back.
void ReverseWinding(std::span<uint32_t> indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
}

// Colours cross between sRGB bytes and the file's linear 16 bits by table: a circuit has a great many of them.
const std::array<uint16_t, 256>& LinearOfByte() {
    static const auto table = [] {
        std::array<uint16_t, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[i] = static_cast<uint16_t>(std::lround(Color::FromBytes(i, i, i).ToLinear().R * 65535.0f));
        return values;
    }();
    return table;
}

// Clamps to 0 to 1 and rounds to the nearest step: 0.5 in 255 steps is 127.5 + 0.5 = 128. A NaN
// fails the comparison and gives 0, where casting it would be undefined.
uint32_t Quantize(float value, float steps) {
    return value > 0.0f ? static_cast<uint32_t>(std::min(value, 1.0f) * steps + 0.5f) : 0;
}

// Finds the first entry not below the value, which needs a table in rising order. An exact entry
// returns its own byte, so encoded colours decode unchanged; a value between entries 1 and 2 gives
// 2.
uint32_t ByteOfLinear(float linear) {
    const auto& table = LinearOfByte();
    return static_cast<uint32_t>(std::ranges::lower_bound(table, Quantize(linear, 65535.0f)) - table.begin());
}

/// One accessor of a file, checked against its buffer once so that reading it is safe.
class AccessorReader {
public:
    // An index that is out of range, -1 included, makes at() throw, which DecodeGlb turns into a
    // runtime_error. The reader points into the model and must not outlive it.
    AccessorReader(const tinygltf::Model& model, int index) : m_accessor(model.accessors.at(index)) {
        const tinygltf::BufferView& view = model.bufferViews.at(m_accessor.bufferView);
        const std::vector<unsigned char>& buffer = model.buffers.at(view.buffer).data;
        const int stride = m_accessor.ByteStride(view);
        m_components = tinygltf::GetNumComponentsInType(m_accessor.type);
        m_componentSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        // Integer copies a component into four bytes, so a wider one such as a double has to be
        // refused here.
        if (stride <= 0 || m_components <= 0 || m_componentSize <= 0 || m_componentSize > 4)
            throw std::runtime_error("an accessor has an unknown type");
        m_stride = static_cast<size_t>(stride);
        const size_t start = view.byteOffset + m_accessor.byteOffset;
        // The single terms are compared first, so that huge offsets cannot wrap the sum and pass,
        // and a count of zero is refused before 1 is taken from it. The last element needs no full
        // stride: 3 elements of 12 bytes at stride 16 take 2 * 16 + 12 = 44 bytes.
        if (std::max({view.byteOffset, m_accessor.byteOffset, Count()}) > buffer.size() || Count() == 0 ||
            start + (Count() - 1) * m_stride + m_components * m_componentSize > buffer.size())
            throw std::runtime_error("an accessor lies outside its buffer");
        m_bytes = buffer.data() + start;
    }

    size_t Count() const { return m_accessor.count; }

    uint32_t Integer(size_t element, int component = 0) const {
        if (element >= Count())
            throw std::runtime_error("the attributes of a primitive differ in length");
        // Starting from zero widens an index of one or two bytes on a little-endian machine. The
        // copy also works where the element is not aligned.
        uint32_t value = 0;
        std::memcpy(&value, m_bytes + element * m_stride + component * m_componentSize, m_componentSize);
        return value;
    }

    /// Integers are taken as fractions of their range. Missing components are 1.
    Vec4 Vector(size_t element) const {
        // For a colour stored without alpha, the 1 that stays in w makes it opaque.
        Vec4 value(1.0f);
        for (int i = 0; i < std::min(m_components, 4); ++i) {
            const uint32_t raw = Integer(element, i);
            // Integer returns a float's bits as they are, hence the cast; a byte of 51 becomes 51
            // / 255 = 0.2.
            value[i] = m_accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT
                           ? std::bit_cast<float>(raw)
                           : static_cast<float>(raw) / (m_componentSize == 1 ? 255.0f : 65535.0f);
        }
        return value;
    }

private:
    const tinygltf::Accessor& m_accessor;
    const unsigned char* m_bytes = nullptr;
    size_t m_stride = 0;
    int m_components = 0;
    int m_componentSize = 0;
};

MeshData ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    MeshData data;
    // Returns false if the primitive lacks the attribute. The first one read sets the number of
    // vertices, so POSITION must come first; a later one that is shorter makes Integer throw.
    const auto read = [&](const char* attribute, auto store) {
        const auto found = primitive.attributes.find(attribute);
        if (found == primitive.attributes.end())
            return false;
        const AccessorReader reader(model, found->second);
        if (data.Vertices.empty())
            data.Vertices.resize(reader.Count());
        for (size_t i = 0; i < data.Vertices.size(); ++i)
            store(data.Vertices[i], reader.Vector(i));
        return true;
    };
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES ||
        !read("POSITION", [](Vertex& vertex, Vec4 value) { vertex.Position = Vec3(value) * Mirror; }))
        throw std::runtime_error("a primitive is not made of triangles");
    const bool hasNormals = read("NORMAL", [](Vertex& vertex, Vec4 value) { vertex.Normal = Vec3(value) * Mirror; });
    read("TEXCOORD_0", [](Vertex& vertex, Vec4 value) { vertex.Uv = {value.x, 1.0f - value.y}; });
    read("COLOR_0", [](Vertex& vertex, Vec4 value) {
        // Red goes into the lowest byte, and alpha is quantized without the sRGB curve: opaque red
        // is 0xFF0000FF.
        vertex.Color = ByteOfLinear(value.x) | ByteOfLinear(value.y) << 8 | ByteOfLinear(value.z) << 16 |
                       Quantize(value.w, 255.0f) << 24;
    });

    if (primitive.indices >= 0) {
        const AccessorReader indices(model, primitive.indices);
        data.Indices.reserve(indices.Count());
        for (size_t i = 0; i < indices.Count(); ++i)
            data.Indices.push_back(indices.Integer(i));
    } else {
        data.Indices.resize(data.Vertices.size());
        std::iota(data.Indices.begin(), data.Indices.end(), 0u);
    }
    // ranges::max needs at least one index, which holds because AccessorReader refuses empty
    // accessors.
    if (std::ranges::max(data.Indices) >= data.Vertices.size())
        throw std::runtime_error("an index names no vertex");
    ReverseWinding(data.Indices);
    // Comes after the reversal, because the side a computed normal points to depends on the order
    // of the corners.
    if (!hasNormals)
        data.ComputeNormals();
    return data;
}

/// The room for all the primitives of a mesh, so that joining them copies none twice. The counts are those of
/// accessors checked against their buffers.
void ReserveForPrimitives(const tinygltf::Model& model, const tinygltf::Mesh& mesh, MeshData& data) {
    size_t vertices = 0, indices = 0;
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end())
            return; // ReadPrimitive says what is wrong
        const size_t count = AccessorReader(model, position->second).Count();
        vertices += count;
        indices += primitive.indices >= 0 ? AccessorReader(model, primitive.indices).Count() : count;
    }
    data.Vertices.reserve(vertices);
    data.Indices.reserve(indices);
}

// Appends the values as a packed view with an accessor over it and returns the accessor's index.
// The model must already have its buffer. Elements here take 4, 8 or 12 bytes, which keeps every
// offset at the multiple of four that glTF asks for; another type must do the same.
template<class T>
int WriteAccessor(tinygltf::Model& model, const std::vector<T>& values, int type, int componentType) {
    std::vector<unsigned char>& buffer = model.buffers.front().data;
    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = values.size() * sizeof(T);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    buffer.insert(buffer.end(), bytes, bytes + view.byteLength);

    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.count = values.size();
    accessor.type = type;
    accessor.componentType = componentType;
    accessor.normalized = componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    return static_cast<int>(model.accessors.size()) - 1;
}

tinygltf::Primitive WritePrimitive(tinygltf::Model& model, MeshData data) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::array<uint16_t, 4>> colors;
    const auto& linear = LinearOfByte();
    for (Vertex& vertex : data.Vertices) {
        // Mirrored in place too, so that the bounds below describe the positions as written.
        positions.push_back(vertex.Position *= Mirror);
        normals.push_back(vertex.Normal * Mirror);
        uvs.emplace_back(vertex.Uv.x, 1.0f - vertex.Uv.y);
        // Alpha is linear already, and 257 stretches it exactly: 255 * 257 = 65535.
        colors.push_back({linear[vertex.Color & 0xFF], linear[vertex.Color >> 8 & 0xFF],
                          linear[vertex.Color >> 16 & 0xFF], static_cast<uint16_t>((vertex.Color >> 24) * 257)});
    }
    ReverseWinding(data.Indices);

    constexpr int Float = TINYGLTF_COMPONENT_TYPE_FLOAT;
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = WriteAccessor(model, positions, TINYGLTF_TYPE_VEC3, Float);
    const Bounds bounds = data.ComputeBounds();
    // glTF requires these limits for positions. They must be set before the next WriteAccessor,
    // while back() is still the accessor of POSITION.
    model.accessors.back().minValues = {bounds.Min().x, bounds.Min().y, bounds.Min().z};
    model.accessors.back().maxValues = {bounds.Max().x, bounds.Max().y, bounds.Max().z};
    primitive.attributes["NORMAL"] = WriteAccessor(model, normals, TINYGLTF_TYPE_VEC3, Float);
    primitive.attributes["TEXCOORD_0"] = WriteAccessor(model, uvs, TINYGLTF_TYPE_VEC2, Float);
    primitive.attributes["COLOR_0"] =
        WriteAccessor(model, colors, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    primitive.indices = WriteAccessor(model, data.Indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    return primitive;
}

tinygltf::Model Parse(std::string_view bytes) {
    tinygltf::TinyGLTF parser;
    // A model may name other files; nothing but these bytes is ever read.
    parser.SetFsCallbacks({});
    // Reports success without decoding, so pictures in a file cost no time and cannot fail the
    // parse.
    parser.SetImageLoader([](auto...) { return true; }, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    if (!parser.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size())))
        throw std::runtime_error("not a binary glTF file: " + error);
    return model;
}

} // namespace

std::string EncodeGlb(std::span<const NamedMesh> meshes) {
    tinygltf::Model model;
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    for (const NamedMesh& source : meshes) {
        tinygltf::Mesh mesh;
        mesh.name = source.Name;
        for (int i = 0; i < source.Data.SubMeshCount(); ++i) {
            MeshData part;
            part.Append(source.Data, source.Data.Range(i));
            // A primitive may not be empty, and leaving it out would shift the materials of those after it.
            if (part.Indices.empty())
                part = {{Vertex{source.Data.ComputeBounds().Center}}, {0, 0, 0}};
            mesh.primitives.push_back(WritePrimitive(model, std::move(part)));
        }
        const int index = static_cast<int>(model.meshes.size());
        model.meshes.push_back(std::move(mesh));
        model.nodes.emplace_back().mesh = index;
        model.nodes.back().name = source.Name;
        model.scenes.front().nodes.push_back(index);
    }
    std::ostringstream file;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, file, false, true);
    return std::move(file).str();
}

std::vector<NamedMesh> DecodeGlb(std::string_view bytes) {
    std::vector<NamedMesh> meshes;
    DecodeGlb(bytes, [&](NamedMesh mesh) { meshes.push_back(std::move(mesh)); });
    return meshes;
}

// Each mesh is handed over as soon as it is complete, so when a later one throws, `take` has
// already received those before it.
void DecodeGlb(std::string_view bytes, const std::function<void(NamedMesh)>& take) try {
    const tinygltf::Model model = Parse(bytes);
    for (const tinygltf::Mesh& mesh : model.meshes) {
        NamedMesh named{mesh.name};
        MeshData& data = named.Data;
        if (mesh.primitives.size() > 1)
            ReserveForPrimitives(model, mesh, data);
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            MeshData part = ReadPrimitive(model, primitive);
            if (mesh.primitives.size() == 1) {
                data.Vertices = std::move(part.Vertices);
                data.Indices = std::move(part.Indices);
            } else {
                // Indices move up by the vertices already joined: after a primitive of 4, index 0
                // becomes 4. The vertices must therefore be added after this loop.
                for (const uint32_t index : part.Indices)
                    data.Indices.push_back(static_cast<uint32_t>(data.Vertices.size()) + index);
                data.Vertices.insert(data.Vertices.end(), part.Vertices.begin(), part.Vertices.end());
            }
            // One submesh for each primitive, in file order, which mirrors what EncodeGlb writes.
            data.EndSubMesh();
        }
        take(std::move(named));
    }
} catch (const std::out_of_range&) {
    throw std::runtime_error("the model refers to an accessor or a buffer that it does not have");
}

} // namespace Platform
