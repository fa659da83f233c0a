/*
 * Lays skid marks, first by calling the ring directly and then through a wheel that slips, and
 * checks the stored sections and the mesh made from them. AddSkidMark returns the slot of the
 * section, which the caller passes back with the next one, so a strip is a chain of slots that
 * starts from -1. The sections change at once but the mesh follows in the late frame, so a frame
 * has to run before vertices are read.
 */
#include "visuals/skids/Skidmarks.h"
#include "support/Allocations.h"
#include "support/DrawnFrames.h"
#include "visuals/FakeWheels.h"
#include "visuals/skids/WheelSkid.h"

namespace Orvo::Velmora {
namespace {

class SkidmarksTest : public RuntimeTest {
public:
    SkidmarksTest() {
        DrawFrames();
        // Asphalt is on the list of skiddable materials and Grass is not, which the last test
        // relies on.
        WriteFile("test/grounds.yaml", "{class: PhysicMaterial, assets: {Asphalt: {}, Grass: {}}}");
        Marks = Spawn<Skidmarks>("Skidmarks: {SkiddableMaterials: [test/grounds#Asphalt]}");
        RunFrames();
    }

    static Asset<PhysicMaterial> Ground(std::string_view name) {
        return Assets().Load<PhysicMaterial>(fmt::format("test/grounds#{}", name));
    }
    /// A strip along z, a section each metre from z = from.
    int Strip(int sections, float from = 0.0f, int last = -1) {
        // Returns the last slot, so a later call can carry on the same strip by passing it with
        // the next distance.
        for (int i = 0; i < sections; ++i)
            last = Marks->AddSkidMark({0, 0, from + static_cast<float>(i)}, Math::Up, 1.0f, 0.0f, last, 0.2f);
        return last;
    }
    // A slot owns four vertices in a row. Corners 0 and 1 lie at the earlier section, and corner 2
    // at the slot's own.
    const Vertex& Corner(int slot, int corner) const {
        return Marks->GetMesh()->Data().Vertices[static_cast<size_t>(4 * slot + corner)];
    }

    Ref<Skidmarks> Marks;
};

TEST_F(SkidmarksTest, ASectionJoinsThePreviousOneOfItsStripWithAQuad) {
    const int first = Marks->AddSkidMark({0, 0, 0}, Math::Up, 1.5f, 0.75f, -1, 0.0f);
    EXPECT_EQ(first, 0);
    const Skidmarks::MarkSection& start = Marks->Sections()[0];
    // The intensity of 1.5 is limited to 1, which gives 255. The compression is cut to a whole
    // number: 0.75 * 255 = 191.25 becomes 191.
    EXPECT_EQ(start.Intensity, 255);
    EXPECT_EQ(start.Compression, 191);
    EXPECT_EQ(start.LastIndex, -1);
    EXPECT_FLOAT_EQ(start.Pos.y, 0.02f) << "lifted off the ground";
    RunFrames();
    EXPECT_EQ(Corner(0, 2).Position, Vec3()) << "a first section makes no quad";

    // At 0.2 m nothing is added and the same slot comes back, so the caller can keep passing it
    // until the distance is enough, as it is at 0.3 m.
    EXPECT_EQ(Marks->AddSkidMark({0, 0, 0.2f}, Math::Up, 0.5f, 0.0f, first, 0.0f), first) << "too close";
    EXPECT_EQ(Marks->NextIndex(), 1);
    const int second = Marks->AddSkidMark({0, 0, 0.3f}, Math::Up, 0.5f, 0.0f, first, 0.0f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Marks->Sections()[1].Intensity, 127);
    RunFrames();
    // Forward along z with up y, the left edge is at -x: 0.35 m wide when no width is given.
    EXPECT_NEAR(Corner(1, 0).Position.x, -0.175f, 1e-5f);
    EXPECT_NEAR(Corner(1, 1).Position.x, 0.175f, 1e-5f);
    EXPECT_NEAR(Corner(1, 2).Position.z, 0.3f, 1e-5f);
    // A lone section has no direction yet, so it gets its edges when the second one arrives.
    EXPECT_EQ(Marks->Sections()[0].Tangent, Marks->Sections()[1].Tangent) << "the first takes the second's edges";
    EXPECT_EQ(Corner(1, 0).Color >> 24, 255u) << "the strength of the earlier section";
    EXPECT_EQ(Corner(1, 2).Color >> 24, 127u);
    EXPECT_EQ(Corner(1, 2).Color & 0xFF, 0u) << "the compression";
    const auto& indices = Marks->GetMesh()->Data().Indices;
    // Six indices belong to a slot, so those of slot 1 start at 6 and use its vertices 4 to 7.
    EXPECT_THAT(std::vector(indices.begin() + 6, indices.begin() + 12), testing::ElementsAre(4, 6, 5, 6, 7, 5));
}

TEST_F(SkidmarksTest, BadInputAndADisabledRingMakeNothing) {
    EXPECT_EQ(Marks->AddSkidMark({}, Math::Up, -0.1f, 0.0f, -1, 0.0f), -1);
    EXPECT_EQ(Marks->AddSkidMark({}, Math::Up, 1.0f, 0.0f, 5000, 0.0f), -1) << "a slot outside the ring";
    // The refused calls used up no slot.
    EXPECT_EQ(Marks->NextIndex(), 0);
    Marks->SetEnabled(false);
    EXPECT_EQ(Marks->AddSkidMark({}, Math::Up, 1.0f, 0.0f, -1, 0.0f), -1);
}

TEST_F(SkidmarksTest, TheRingRecyclesItsOldestSectionsWithoutAllocating) {
    // The first hundred sections and a frame get the one-time allocations out of the way before
    // the count is taken.
    Strip(100);
    RunFrames();
    const size_t before = AllocationCount();
    // 100 and 1948 sections fill the 2048 slots exactly, so the next index is back at 0. The late
    // frame is called directly to count the mesh update without the rest of a frame.
    Strip(2048 - 100, 100.0f, 99);
    Marks->OnLateFrame();
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(Marks->NextIndex(), 0);
    // Joined to slot 2047, the section makes a quad in slot 0, which was empty as long as the
    // strip's first section lay there.
    const int next = Marks->AddSkidMark({0, 0, 5000}, Math::Up, 1.0f, 0.0f, 2047, 0.2f);
    EXPECT_EQ(next, 0) << "the 2049th section takes the first slot";
    RunFrames();
    EXPECT_NEAR(Corner(0, 2).Position.z, 5000.0f, 1e-3f);
}

/// A wheel on the centre line of a bike moving along z at 10 m/s.
class WheelSkidTest : public SkidmarksTest {
public:
    WheelSkidTest() {
        Bike =
            Spawn<FakeWheels>("{FakeWheels: {}, WheelSkid: {VehicleDataProvider: ., WheelIndex: 5, WheelWidth: 0.2}}");
        Skid = Bike->GetComponent<WheelSkid>();
        Bike->Velocity = {0, 0, 10};
    }
    /// Rolls on, a section's spacing a frame.
    void Roll(float combinedSlip, int frames) {
        // The wheel's state is written anew for each frame, and half a metre is more than the
        // least distance between sections.
        for (int frame = 0; frame < frames; ++frame) {
            WheelState& wheel = Bike->Ground(5, {0, 0, Distance}, Ground("Asphalt"));
            wheel.combinedSlip = combinedSlip;
            wheel.normalizedLoad = 0.25f;
            Distance += 0.5f;
            RunFrames();
        }
    }

    Ref<FakeWheels> Bike;
    Ref<WheelSkid> Skid;
    float Distance = 0.0f;
};

TEST_F(WheelSkidTest, ASlippingWheelLaysAStripThatEndsWithAFadedSection) {
    Roll(0.0f, 1); // the first frame starts it, as nothing was laid before
    Roll(3.0f, 4);
    EXPECT_TRUE(Skid->IsSkidding());
    // Half of the wheel's width of 0.2.
    EXPECT_FLOAT_EQ(Skid->GetZOffset(), -0.1f) << "on the centre line it counts as the right";
    const int last = Skid->LastSkid();
    ASSERT_GE(last, 0);
    // 127 and 191 are the bytes of 0.5 and 0.75, cut down as in the direct calls above.
    EXPECT_EQ(Marks->Sections()[last].Intensity, 127);
    EXPECT_EQ(Marks->Sections()[last].Compression, 191);
    // Two steps back along the chain: the strip lies in neighbouring slots without a break.
    EXPECT_EQ(Marks->Sections()[Marks->Sections()[last].LastIndex].LastIndex, last - 2);

    Roll(0.5f, 1);
    EXPECT_TRUE(Skid->IsSkidding()) << "one more section, of no strength, closes the strip";
    EXPECT_EQ(Marks->Sections()[Skid->LastSkid()].Intensity, 0);
    Roll(0.5f, 1);
    EXPECT_FALSE(Skid->IsSkidding());
    EXPECT_EQ(Skid->LastSkid(), -1);

    const int laid = Marks->NextIndex();
    // The slip of 5 is more than the 3 that left marks on asphalt, so the ground alone prevents
    // them.
    Bike->Wheels[5].collision.groundMaterial = Ground("Grass");
    Bike->Wheels[5].combinedSlip = 5.0f;
    RunFrames(3);
    EXPECT_EQ(Marks->NextIndex(), laid) << "grass takes no marks";
}

} // namespace
} // namespace Orvo::Velmora
