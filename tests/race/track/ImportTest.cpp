/*
 * Feeds the importers of collision meshes, trajectories and curves small files made in the tests,
 * sound ones first and then cut or garbled ones. The sound input shows the conversion, mainly that
 * x changes sign and that points are dropped onto the track's collider. The bad input must be
 * refused with an error or skipped with a warning. Tests that need a track call AddGround first, a
 * box reaching 25 m to each side of the origin.
 */
#include "race/track/authoring/SplineDrawing.h"
#include "race/track/import/FollowJSONSpline.h"
#include "race/track/import/OldCollisionMesh.h"
#include "race/track/import/SplineConverters.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

using testing::ElementsAre;

class ImportTest : public RuntimeTest {
public:
    /// The values' own bytes, one after the other.
    static std::string Packed(const auto&... values) {
        // The width of each value follows from its type: 2u takes four bytes, uint16_t{1} two. At
        // least one value is needed, as an empty pack cannot be folded over +.
        return (std::string(reinterpret_cast<const char*>(&values), sizeof values) + ...);
    }

    /// Two materials, the first with the longest name there is; two vertices; one face.
    static std::string MeshFile() {
        // A tag, three counts, the names, 16 bytes for each vertex and 12 for the face: 129 bytes.
        // The name of 64 letters has no terminator, so a reader has to stop at that length to find
        // "road" behind it.
        return "COLI" + Packed(2u, 2u, 1u) + std::string(64, 'a') + "road" + '\0' + Packed(1.0f, 2.0f, 3.0f, 0u) +
               Packed(4.0f, 5.0f, 6.0f, 0u) + Packed(uint16_t{1}, uint16_t{0}, uint16_t{1}, uint16_t{0}, 9u);
    }

    bool LoadMesh(std::string bytes) {
        CollisionMesh.BinaryAsset = MakeAsset<TextAsset>(std::move(bytes));
        return CollisionMesh.Load();
    }

    /// Its top is at height 1.
    Ref<BoxCollider> AddGround() { return Spawn<BoxCollider>("layer: TrackRaycast\nBoxCollider: {Size: [50, 2, 50]}"); }

    OldCollisionMesh CollisionMesh;
};

TEST_F(ImportTest, ACollisionMeshIsReadMirrored) {
    // Two adjacency values follow the faces, then one stray byte, too short for a third, which
    // must not make the load fail.
    ASSERT_TRUE(LoadMesh(MeshFile() + Packed(uint16_t{7}, uint16_t{8}) + "?"));
    EXPECT_EQ(TakeInfos("Found Material with Name => road"), 1);
    EXPECT_THAT(CollisionMesh.GetVertexes(), ElementsAre(Vec3(-1, 2, 3), Vec3(-4, 5, 6)));
    EXPECT_THAT(CollisionMesh.GetTriangles(), ElementsAre(1, 0, 1));
    EXPECT_THAT(CollisionMesh.mAdjacency, ElementsAre(7, 8));
}

TEST_F(ImportTest, AShortOrGarbledCollisionMeshIsRefused) {
    // A wrong tag, then counts of 4294967295 with only a few bytes behind them.
    std::vector<std::string> files{"COLA" + MeshFile().substr(4), "COLI" + Packed(~0u, 0u, 0u) + "name",
                                   "COLI" + Packed(0u, ~0u, ~0u) + MeshFile()};
    // Every length from 0 to 128 is tried, so the file is cut inside each of its fields once.
    for (size_t length = 0; length < MeshFile().size(); ++length)
        files.push_back(MeshFile().substr(0, length));

    for (const std::string& file : files) {
        EXPECT_FALSE(LoadMesh(file)) << file.size();
        EXPECT_EQ(TakeErrors(""), 1);
        // The same mesh object is loaded again and again, and a refused file must leave no
        // vertices in it.
        EXPECT_THAT(CollisionMesh.mVertexes, testing::IsEmpty());
    }
}

TEST_F(ImportTest, ATrajectoryIsLaidOnTheTrackWithoutItsBadRows) {
    // Two of the six lines are good rows. The first ends in a carriage return, which must not
    // spoil its last number, and "nan" has to be refused although it can be read as a number.
    WriteFile("lap.txt", "# x y z a b c\n# comment\n1 9 2 0 1 0 0\r\n1 x 2 0 0 0 1\n1 nan 2 0 0 0 1\n-90 4 0 0 0 0 1");
    OldSpline lap{.SourceTrajectory = Assets().Load<TextAsset>("lap.txt")};

    ASSERT_TRUE(lap.Load(*AddGround()));
    EXPECT_EQ(TakeWarnings("Invalid Row Detected"), 3);
    ASSERT_EQ(lap.GetNodes().size(), 2u);
    // From (1, 9, 2): x is mirrored and the height falls from 9 to the ground's top at 1. The
    // other row lies at x = 90, beyond the ground, and keeps its height of 4.
    EXPECT_THAT(lap.GetNodes()[0].Position, IsNear(Vec3(-1, 1, 2)));
    EXPECT_THAT(lap.GetNodes()[0].Rotation, TurnsLike(Math::Euler(0, 180, 0)));
    EXPECT_EQ(lap.GetNearestSplineItem({60, 0, 0})->Position, Vec3(90, 4, 0));

    lap.SourceTrajectory = MakeAsset<TextAsset>(MeshFile());
    EXPECT_FALSE(lap.Load(*AddGround()));
    EXPECT_EQ(TakeErrors("has no valid row"), 1);
}

TEST_F(ImportTest, AnObjectFollowsAJsonCurveAndRefusesAGarbledOne) {
    WriteFile("line.json",
              R"({"points": [{"x": 0, "y": 0, "z": 0}, {"x": 8, "y": 0, "z": 0}, {"x": 8, "y": 0, "z": 8}]})");
    const Ref<SceneObject> follower = Spawn("FollowJSONSpline: {json: line.json, lapTime: 1}");
    RunFrames(25, 0.01);
    // After 0.25 of a 1 second lap the object is halfway along the first of two pieces. A
    // Catmull-Rom curve with its first point doubled gives x = (9 * 8 - 8) / 16 = 4 and z = -8 /
    // 16 = -0.5 there; the object rides 2 above it.
    EXPECT_THAT(follower->GetTransform().Position(), IsNear(Vec3(4.0f, 2.0f, -0.5f), 0.01f));

    for (const char* text :
         {R"({"points": [{"x": 0, "y")", R"({"points": []})", R"({"points": [{"x": "far"}]})", "7"}) {
        // Spawned disabled, so that the garbled text is in place before the component first runs.
        const auto garbled = Spawn<FollowJSONSpline>("FollowJSONSpline: {enabled: false}");
        garbled->json = MakeAsset<TextAsset>(text);
        garbled->SetEnabled(true);
        RunFrames();
        EXPECT_EQ(TakeErrors("cannot read its curve"), 1) << text;
    }
}

TEST_F(ImportTest, APointIsProjectedOnTheTrackOrLeftWithAnError) {
    AddGround();
    EXPECT_THAT(OldSplineImporter::FindTrackColliderProjection({3, 30, 4}), IsNear(Vec3(3, 1, 4)));
    // At x = 99 there is no ground below, so the point comes back unchanged.
    EXPECT_EQ(OldSplineImporter::FindTrackColliderProjection({99, 30, 4}), Vec3(99, 30, 4));
    EXPECT_EQ(TakeErrors("Spline does not intersect"), 1);
}

TEST_F(ImportTest, ALinearSplineIsDrawnOutAndBack) {
    const auto line = Spawn<LinearSpline>("LineRenderer: {}\nLinearSpline: {LineRenderer: ., NumLines: 4}");
    line->AddPoint({0, 0, 0}, {});
    line->AddPoint({10, 0, 0}, {});
    RunFrames();
    // Four points over the 20 m out and back make steps of 5 m. The start is not repeated at the
    // end.
    EXPECT_THAT(line->LineRenderer->Points, ElementsAre(Vec3(0, 0, 0), Vec3(5, 0, 0), Vec3(10, 0, 0), Vec3(5, 0, 0)));
}

} // namespace
} // namespace Orvo::Velmora
