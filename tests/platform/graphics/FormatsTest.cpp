/*
 * Encodes meshes and images in memory, decodes them again and compares the result, then damages
 * the bytes to see them refused. Textures and meshes that come from a file may drop their decoded
 * data and fetch it again on the next read, while changed or handmade ones must keep it.
 * AllocatedBytes shows whether memory really went, so a measurement has to come before any read
 * that decodes anew. The asset tests put the same rules to real files, where rewriting a file
 * between two reads shows which calls go back to it.
 */
#include "platform/graphics/Glb.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "support/Allocations.h"
#include "support/RuntimeTest.h"

#include <set>

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds a GLB of one mesh with two submeshes: a cube and, three units along x, a quad. Colours
// climb by 9 from vertex to vertex, so a vertex out of order shows: the first after the cube's 24
// gets 0x80FF0100 + 216 = 0x80FF01D8.
std::string TwoPartModel() {
    MeshData data = MeshData::Cube();
    data.EndSubMesh();
    data.Append(MeshData::Quad(), Math::Compose({3, 0, 0}, Math::Identity));
    data.EndSubMesh();
    for (uint32_t i = 0; Vertex & vertex : data.Vertices)
        vertex.Color = 0x80FF0100 + 9 * i++;
    return EncodeGlb(std::array{NamedMesh{"Body", data}});
}

TEST(MeshData, ShapesFaceOutwardsAlsoWhenMirrored) {
    MeshData mirrored;
    // A scale of -1 turns the cube's triangles inside out unless Append also reverses their
    // winding; normals computed from them would then point inwards and give a negative product
    // below.
    mirrored.Append(MeshData::Cube(), Math::Compose(Math::Zero, Math::Identity, {-1, 1, 1}));
    for (MeshData shape : {MeshData::Cube(), MeshData::Sphere(), mirrored}) {
        shape.ComputeNormals();
        for (const Vertex& vertex : shape.Vertices)
            if (std::hypot(vertex.Position.x, vertex.Position.z) > 0.01f)
                ASSERT_GT(Math::Dot(vertex.Normal, vertex.Position), 0.3f);
    }
}

TEST(Glb, KeepsSubMeshesHandednessAndColours) {
    const std::vector<NamedMesh> meshes = DecodeGlb(TwoPartModel());
    ASSERT_EQ(meshes.size(), 1u);
    MeshData data = meshes[0].Data;
    EXPECT_THAT(data.SubMeshes, ElementsAre(SubMesh{0, 36}, SubMesh{36, 6}));
    EXPECT_EQ(data.Vertices.back().Position, Vec3(3.5f, -0.5f, 0));
    EXPECT_EQ(data.Vertices.back().Uv, Vec2(1, 0));
    for (uint32_t i = 0; const Vertex& vertex : data.Vertices)
        EXPECT_EQ(vertex.Color, 0x80FF0100 + 9 * i++);
    // Computed from the decoded winding, not taken from the file: triangles left reversed by a
    // change of handedness would face forward instead.
    data.ComputeNormals();
    EXPECT_EQ(data.Vertices.back().Normal, Math::Back);
}

TEST(Glb, RefusesWhatPointsOutsideItsData) {
    const std::string model = TwoPartModel();
    // Swaps the first match in a fresh copy for text of the same length, so the lengths and
    // offsets around it still hold and the one field is what is wrong. Text that is not found
    // makes replace throw outside EXPECT_THROW, which fails the test rather than letting it pass
    // unnoticed.
    const auto with = [&](std::string_view from, std::string_view to) {
        return std::string(model).replace(model.find(from), from.size(), to);
    };
    // In turn: half a file, an index count of 9 over data for 6, a vertex count of 12 below
    // indices that reach 23, and a mesh without positions.
    for (const std::string& damaged : {model.substr(0, model.size() / 2), with("\"count\":6", "\"count\":9"),
                                       with("\"count\":24", "\"count\":12"), with("\"POSITION\":0", "\"POSITIOM\":0")})
        EXPECT_THROW(DecodeGlb(damaged), std::runtime_error);
}

TEST(Image, SurvivesEncoding) {
    Image image(16, 8, Color::Blue);
    image.Set(1, 0, Color::FromBytes(10, 20, 30, 40));
    image.Set(15, 7, Color::FromBytes(50, 60, 70, 80));
    EXPECT_EQ(DecodeImage(EncodePng(image)).Pixels, image.Pixels);
    EXPECT_NEAR(DecodeImage(EncodeJpeg(image)).At(8, 4).B, 1.0f, 0.05f);
    EXPECT_EQ(DecodeImage(EncodeTexels(image)).Pixels, image.Pixels);
    EXPECT_EQ(ImageSize(EncodeTexels(image)), Vec2i(16, 8));
    // A texture decodes either form into the same texels, bottom row first.
    EXPECT_TRUE(
        std::ranges::equal(Texture::Decode(EncodeTexels(image))->Bytes(), Texture::Decode(EncodePng(image))->Bytes()));
}

TEST(Image, RefusesADamagedTexelForm) {
    const std::string whole = EncodeTexels(Image(16, 8, Color::Green));
    // Its size as the header holds it, 16 by 8, and others in its place.
    const std::string_view size("\x10\0\0\0\x08\0\0\0", 8);
    // The sizes are given with a length of 8, since the zero bytes in them would otherwise end the
    // text early. They are read low byte first: 10 00 00 00 is 16.
    const auto sized = [&](std::string_view other) {
        return std::string(whole).replace(whole.find(size), size.size(), other);
    };
    // A height of 9 asks for 16 * 9 * 4 = 576 bytes where the image has 512, a width of 8 for just
    // 256, and the last width, 0x4000, for far more than follow. Cut and lengthened data must fail
    // as well.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 3), whole.substr(0, 12), whole + "more", sized({"\x10\0\0\0\x09\0\0\0", 8}),
          sized({"\x08\0\0\0\x08\0\0\0", 8}), sized({"\0\0\0\0\x08\0\0\0", 8}), sized({"\0\x40\0\0\x08\0\0\0", 8})}) {
        EXPECT_THROW(DecodeImage(damaged), std::runtime_error) << damaged.size();
        EXPECT_THROW(Texture::Decode(damaged), std::runtime_error) << damaged.size();
    }
}

TEST(Image, RoundsToTheLevelsOf565ColourByAtMostHalfAStep) {
    Image every(256, 1);
    // Blue runs against red, so a mix-up of the two cannot cancel out, and alpha varies to show
    // that it is dropped.
    for (int byte = 0; byte < 256; ++byte)
        every.Set(byte, 0, Color::FromBytes(byte, byte, 255 - byte, byte));
    Image rounded = every;
    RoundToRgb565(rounded);
    EXPECT_TRUE(IsOnRgb565Levels(rounded));
    std::set<uint32_t> reds, greens;
    for (int byte = 0; byte < 256; ++byte) {
        const Color before = every.At(byte, 0), after = rounded.At(byte, 0);
        // Red and blue have 32 levels 255 / 31 = 8.23 apart, so the nearest is at most 4.11 away;
        // green has 64, 4.05 apart, at most 2.02 away. The bounds thus let a byte move by 4 or by
        // 2 and no further.
        EXPECT_LE(std::abs(after.R - before.R), 4.2f / 255) << byte;
        EXPECT_LE(std::abs(after.G - before.G), 2.1f / 255) << byte;
        EXPECT_LE(std::abs(after.B - before.B), 4.2f / 255) << byte;
        EXPECT_EQ(after.A, 1.0f);
        reds.insert(rounded.Pixels[byte] & 0xFF);
        greens.insert(rounded.Pixels[byte] >> 8 & 0xFF);
    }
    EXPECT_EQ(reds.size(), 32u);
    EXPECT_EQ(greens.size(), 64u);
    EXPECT_THAT(reds, testing::IsSupersetOf({0u, 255u}));
    Image again = rounded;
    RoundToRgb565(again);
    EXPECT_EQ(again.Pixels, rounded.Pixels);

    // Each misses the levels in one channel: red 1 lies between 0 and 8, green 2 between 0 and 4,
    // blue 254 between 247 and 255, and an alpha of 254 is not opaque.
    for (const Color off : {Color::FromBytes(1, 0, 0), Color::FromBytes(0, 2, 0), Color::FromBytes(0, 0, 254),
                            Color::FromBytes(255, 255, 255, 254)}) {
        Image image(2, 2, Color::White);
        image.Set(1, 1, off);
        EXPECT_FALSE(IsOnRgb565Levels(image)) << off.ToHex();
    }
    // Every byte of each channel, against what rounding leaves in place.
    for (int channel = 0; channel < 3; ++channel)
        for (uint32_t byte = 0; byte < 256; ++byte) {
            Image image(1, 1);
            // Puts the byte into one channel and leaves the others at 255, which is a level:
            // channel 1 with byte 2 gives 0xFFFF02FF.
            image.Pixels[0] = (0xFFFFFFFFu & ~(0xFFu << 8 * channel)) | byte << 8 * channel;
            Image kept = image;
            RoundToRgb565(kept);
            EXPECT_EQ(IsOnRgb565Levels(image), kept.Pixels == image.Pixels) << channel << " " << byte;
        }
}

TEST(Texture, KnowsWhetherItsTexelsAreOn565LevelsUntilTheyChange) {
    Image image(8, 4, Color::FromBytes(0, 4, 255));
    EXPECT_TRUE(MakeAsset<Texture>(image)->IsOnRgb565Levels());
    EXPECT_TRUE(Texture::Decode(EncodePng(image))->IsOnRgb565Levels());
    image.Set(0, 0, Color::FromBytes(3, 4, 255));
    EXPECT_FALSE(MakeAsset<Texture>(image)->IsOnRgb565Levels());

    const Asset<Texture> painted = MakeAsset<Texture>(Image(8, 4, Color::Black));
    // The picture stays black, yet the answer turns to false: a write gives up what was known of
    // the levels without looking at the texels again, so false can also mean unknown.
    painted->SetPixel(1, 1, Color::Black);
    EXPECT_FALSE(painted->IsOnRgb565Levels());
}

TEST(Texture, LetsGoOfDecodedTexelsAndDecodesThemAgainWhenRead) {
    Image image(64, 32, Color::Blue);
    image.Set(3, 2, Color::FromBytes(10, 20, 30, 40));
    const Asset<Texture> decoded = Texture::Decode(EncodePng(image));
    // Copies the bytes, as those the texture hands out are freed when it lets go.
    const auto texels = [](const Texture& texture) {
        return std::vector<uint8_t>(texture.Bytes().begin(), texture.Bytes().end());
    };
    const std::vector<uint8_t> before = texels(*decoded);
    ASSERT_EQ(before.size(), 64u * 32u * 4u);

    const size_t held = AllocatedBytes();
    decoded->LetGoOfTexels();
    // At least the 64 * 32 * 4 = 8192 bytes of texels must be gone. The sum stands on the left
    // because a difference of unsigned sizes could wrap round.
    EXPECT_LT(AllocatedBytes() + before.size(), held + 1) << "the texels are freed";
    EXPECT_TRUE(decoded->HasTexels());
    EXPECT_EQ(decoded->Pixel(3, 2), Color::FromBytes(10, 20, 30, 40));
    EXPECT_EQ(texels(*decoded), before);

    // Changed texels, and those that no file holds, are the only copy.
    decoded->SetPixel(0, 0, Color::Red);
    const auto made = MakeAsset<Texture>(image);
    for (const Asset<Texture>& kept : {decoded, made}) {
        kept->LetGoOfTexels();
        EXPECT_EQ(kept->Pixel(3, 2), Color::FromBytes(10, 20, 30, 40));
    }
    EXPECT_EQ(decoded->Pixel(0, 0), Color::Red);
    EXPECT_THROW(Texture::Decode("\x89PNG and no more"), std::runtime_error);
}

TEST(Texture, DecodedWhenReadHoldsOnlyItsSizeUntilItsTexelsAreRead) {
    Image image(64, 32, Color::FromBytes(0, 4, 255));
    image.Set(3, 2, Color::FromBytes(10, 20, 30, 40));
    const std::string file = EncodePng(image);
    int reads = 0;
    const size_t before = AllocatedBytes();
    // The size comes from the bytes passed in, while the function supplies the file again for the
    // texels; counting its calls shows when decoding happens.
    const Asset<Texture> texture = Texture::DecodeWhenRead(file, [&] {
        ++reads;
        return file;
    });
    EXPECT_LT(AllocatedBytes(), before + 64 * 32) << "no texels are held";
    EXPECT_EQ(texture->Size(), Vec2i(64, 32));
    EXPECT_TRUE(texture->HasTexels());
    EXPECT_EQ(reads, 0);

    // Read, it is the texture that Decode gives at once.
    const Asset<Texture> decoded = Texture::Decode(file);
    EXPECT_TRUE(std::ranges::equal(texture->Bytes(), decoded->Bytes()));
    EXPECT_EQ(texture->Pixel(3, 2), Color::FromBytes(10, 20, 30, 40));
    // One read served both calls above, so the decoded texels are kept.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(std::tuple(texture->Filter, texture->Wrap, texture->Mipmaps),
              std::tuple(decoded->Filter, decoded->Wrap, decoded->Mipmaps));
    EXPECT_FALSE(texture->IsOnRgb565Levels());

    // The levels need the texels: asking decodes them.
    image.Set(3, 2, Color::FromBytes(0, 4, 255));
    const std::string even = EncodePng(image);
    EXPECT_TRUE(Texture::DecodeWhenRead(even, [&] { return even; })->IsOnRgb565Levels());
    // Bytes without a readable picture header are refused by the call itself, not at the first
    // read.
    for (const std::string_view damaged : {std::string_view("\x89PNG and no more"), std::string_view("GIF89a")})
        EXPECT_THROW(Texture::DecodeWhenRead(damaged, [] { return std::string(); }), std::runtime_error) << damaged;
}

using GraphicsAssets = RuntimeTest;

// Headless, nothing draws: a picture or a model costs its size and bounds until something reads it, and a drawing
// device gets them decoded as before.
TEST_F(GraphicsAssets, WhereNothingDrawsPicturesAndModelsHoldNoTexelsOrVerticesUntilRead) {
    const Image image(256, 128, Color::Green);
    WriteFile("green.png", EncodePng(image));
    MeshData second = MeshData::Sphere(32);
    second.Vertices.front().Position = {7, 8, 9};
    WriteFile("two.glb", EncodeGlb(std::array{NamedMesh{"Cube", MeshData::Cube()}, NamedMesh{"Ball", second}}));

    size_t held = AllocatedBytes();
    const Asset<Texture> texture = Assets().Load<Texture>("green.png");
    const Asset<Mesh> ball = Assets().Load<Mesh>("two.glb[Ball]");
    // Together the two may hold a quarter of the picture's 256 * 128 * 4 = 131072 bytes. This
    // comes before the reads below, which decode.
    EXPECT_LT(AllocatedBytes(), held + std::span(image.Pixels).size_bytes() / 4);
    EXPECT_EQ(texture->Size(), Vec2i(256, 128));
    EXPECT_EQ(ball->IndexCount(), second.Indices.size());
    EXPECT_EQ(ball->LocalBounds().Max(), second.ComputeBounds().Max());

    // Each mesh reads its own part of the file again.
    EXPECT_EQ(ball->Data().Vertices.front().Position, Vec3(7, 8, 9));
    EXPECT_EQ(Assets().Load<Mesh>("two.glb[Cube]")->Data().Indices, MeshData::Cube().Indices);
    EXPECT_EQ(texture->Pixel(255, 127), Color::Green);

    WriteFile("drawn.png", EncodePng(image));
    // Whether a load decodes at once depends on a drawing device being there, so it is installed
    // first; the new file name keeps the earlier load out of it.
    Runtime::Install<Graphics>(std::make_unique<RecordingDevice>());
    held = AllocatedBytes();
    const Asset<Texture> drawn = Assets().Load<Texture>("drawn.png");
    EXPECT_GE(AllocatedBytes(), held + std::span(image.Pixels).size_bytes()) << "decoded for the device";
}

TEST_F(GraphicsAssets, DamagedFilesAreNamedAndGetPlaceholders) {
    WriteFile("bad.png", "\x89PNG and no more");
    WriteFile("bad.glb", "glTF and no more");
    WriteFile("bad.shader", "#pragma pass Forward\n#pragma blend One Sideways");

    EXPECT_EQ(Assets().Load<Texture>("bad.png")->Pixel(1, 0), Color::Magenta);
    EXPECT_EQ(Assets().Load<Mesh>("bad.glb[Fairing]")->Data().Indices.size(), 36u);
    EXPECT_THAT(Assets().Load<Shader>("bad.shader")->Passes.at(0).Source, HasSubstr("1.0, 0.0, 1.0"));
    for (const char* place : {"bad.png", "bad.glb", "bad.shader:2"})
        EXPECT_EQ(TakeErrors(place), 1) << place;
}

TEST_F(GraphicsAssets, PicturesDecodeTheirTexelsAgainFromTheFile) {
    const std::string picture = EncodePng(Image(8, 4, Color::Green));
    WriteFile("green.png", picture);
    const Asset<Texture> texture = Assets().Load<Texture>("green.png");
    texture->LetGoOfTexels();
    // With the file damaged the read has to fail, which shows that no decoded copy was left; once
    // the file is whole again the same texture recovers.
    WriteFile("green.png", "\x89PNG and no more");
    EXPECT_THROW(texture->Pixel(7, 3), std::runtime_error);
    WriteFile("green.png", picture);
    EXPECT_EQ(texture->Pixel(7, 3), Color::Green);
}

TEST_F(GraphicsAssets, ModelsLetGoOfTheirMeshesDataAndReadItAgainFromTheFile) {
    const std::string model = EncodeGlb(std::array{NamedMesh{"Ball", MeshData::Sphere(64)}});
    WriteFile("ball.glb", model);
    const Asset<Mesh> ball = Assets().Load<Mesh>("ball.glb[Ball]");
    const MeshData whole = ball->Data();
    const Bounds bounds = ball->LocalBounds();

    const size_t held = AllocatedBytes();
    ball->LetGoOfData();
    EXPECT_LT(AllocatedBytes() + std::span(whole.Vertices).size_bytes() / 2, held) << "the vertices are freed";
    // What a draw needs is at hand without reading the file.
    WriteFile("ball.glb", "glTF and no more");
    EXPECT_EQ(ball->SubMeshCount(), 1);
    EXPECT_EQ(ball->Range(0), (SubMesh{0, static_cast<uint32_t>(whole.Indices.size())}));
    EXPECT_EQ(ball->IndexCount(), whole.Indices.size());
    EXPECT_EQ(ball->LocalBounds().Extents, bounds.Extents);
    EXPECT_THROW(ball->Data(), std::runtime_error);

    WriteFile("ball.glb", model);
    EXPECT_EQ(ball->Data().Indices, whole.Indices);
    EXPECT_EQ(ball->Positions().back(), whole.Vertices.back().Position);

    // Changed data, and meshes that no file holds, are the only copy.
    ball->Edit().Vertices.back().Position = Math::Up;
    const auto made = MakeAsset<Mesh>(MeshData::Cube());
    for (const Asset<Mesh>& kept : {ball, made})
        kept->LetGoOfData();
    EXPECT_EQ(ball->Data().Vertices.back().Position, Math::Up);
    EXPECT_EQ(made->Data().Indices.size(), 36u);
}

TEST_F(GraphicsAssets, OwnMaterialsAreCopiedOnceAndKeepLaterChanges) {
    const auto renderer = Spawn<MeshRenderer>(R"(
        MeshRenderer:
          Materials: [{Shader: shaders/lit.shader, Surface: Blended, Keywords: [GLOSSY], Values: {_BaseColor: "#ff0000"}}]
    )");
    const Asset<Material> shared = renderer->SharedMaterial();
    // Set on the shared material before the first OwnMaterial call, so the copy made there has to
    // include it.
    shared->Values.SetInt("_ZWrite", 1);

    const Asset<Material> own = renderer->OwnMaterial();
    own->SetBaseColor(Color::Green);
    EXPECT_EQ(renderer->OwnMaterial(), own);
    EXPECT_EQ(shared->BaseColor(), Color::Red);
    EXPECT_EQ(own->RenderQueue, Queues::Transparent);
    EXPECT_EQ(own->Values.GetInt("_ZWrite"), 1);
    EXPECT_TRUE(own->Keywords.Contains("GLOSSY"));
}

} // namespace
} // namespace Platform
