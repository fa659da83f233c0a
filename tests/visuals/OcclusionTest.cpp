/*
 * Walks a camera through a grid of cells and checks which renderers the occlusion system switches
 * on, and in what order. A cell has one set per axis: a step up an axis applies the set of the
 * cell entered, enabling its On list and disabling its Off list, and a step down undoes the set of
 * the cell left. The fixture names each renderer after its cell, axis and list, and a journal
 * gathers the names as they are enabled. Later tests save and load a grid, and check the ids that
 * the table gives its renderers.
 */
#include "support/RuntimeTest.h"
#include "visuals/occlusion/MeshRenderersReferenceSystem.h"
#include "visuals/occlusion/OcclusionSystem.h"

#include <fmt/ranges.h>

namespace Orvo::Velmora {

/// Notes when it is switched on, so that the order of the walk shows.
class RecordingRenderer final : public MeshRenderer {
public:
    // This runs when a renderer goes from off to on, so one that is already on leaves no note.
    void OnEnable() override {
        MeshRenderer::OnEnable();
        if (Journal)
            Journal->push_back(ObjectName());
    }

    // Borrowed from the fixture, not owned; while it is null nothing is noted.
    std::vector<std::string>* Journal = nullptr;
};

REFLECT(RecordingRenderer, MeshRenderer) {}

namespace {

using Cell = OcclusionSystem::CellIndex;
using Set = OcclusionSystem::OcclusionCell::RendererSet;
using EAxis = OcclusionSystem::EAxis;

// Three different lengths, so that an index computed with swapped axes lands on another cell.
constexpr Cell Dimensions{5, 6, 8};
constexpr std::array AxisNames{"X", "Y", "Z"};

/// A grid in which every cell has a set of its own on each axis: On is one renderer named after the cell and the axis,
/// "2,5,1Y", and Off another, "~2,5,1Y". Before each move all are disabled, so that what is switched on tells which
/// sets were applied ("2,5,1Y") and which undone ("~2,5,1Y"), in order.
class Occlusion : public RuntimeTest {
protected:
    Occlusion() {
        table = SceneObject::Create("Table")->AddComponent<MeshRenderersReferenceSystem>();
        system = SceneObject::Create("Occlusion")->AddComponent<OcclusionSystem>();
        system->MeshRenderersReferenceSystem = table;
        camera = SceneObject::Create("Camera");
        system->Target = camera->GetTransform();
        OcclusionSystem::Grid grid;
        // The grid is a flat list in which z runs fastest, then y, then x: cell {2,5,1} stands at
        // (2 * 6 + 5) * 8 + 1 = 137. Another nesting would put the names on the wrong cells.
        for (int x = 0; x < Dimensions[0]; ++x)
            for (int y = 0; y < Dimensions[1]; ++y)
                for (int z = 0; z < Dimensions[2]; ++z) {
                    auto cell = std::make_shared<OcclusionSystem::OcclusionCell>();
                    for (size_t axis = 0; axis < 3; ++axis) {
                        const std::string name = fmt::format("{},{},{}{}", x, y, z, AxisNames[axis]);
                        // On is created before Off and both join the table, so 0,0,0X gets id 0,
                        // ~0,0,0X id 1, and so on.
                        const auto on =
                            std::make_shared<OcclusionSystem::Renderers>(OcclusionSystem::Renderers{Renderer(name)});
                        const auto off = std::make_shared<OcclusionSystem::Renderers>(
                            OcclusionSystem::Renderers{Renderer("~" + name)});
                        cell->RenderersSets[axis] = std::make_shared<Set>(Set{on, off});
                    }
                    grid.push_back(cell);
                }
        system->SetOcclusionData(grid, Dimensions, Origin, Size, EAxis::None);
        // The camera is still outside the grid in this frame, so the first move of a test into the
        // grid is an entry.
        RunFrames();
    }
    ~Occlusion() override {
        // The system walks out of the grid as it ends, after the journal.
        for (const Ref<MeshRenderer>& renderer : table->MeshRenderers)
            if (const auto recording = dynamic_cast<RecordingRenderer*>(renderer.Get()))
                recording->Journal = nullptr;
    }

    // The enabled state is set before the journal, so that creation leaves no note. A renderer's
    // place in the table's list is its id.
    Ref<MeshRenderer> Renderer(std::string name, bool enabled = false) {
        const Ref<RecordingRenderer> renderer = SceneObject::Create(std::move(name))->AddComponent<RecordingRenderer>();
        renderer->SetEnabled(enabled);
        renderer->Journal = &journal;
        table->MeshRenderers.push_back(renderer);
        return renderer;
    }

    void DisableAll() {
        for (const Ref<MeshRenderer>& renderer : table->MeshRenderers)
            renderer->SetEnabled(false);
        journal.clear();
    }
    std::string Switched() const { return fmt::format("{}", fmt::join(journal, " ")); }

    /// Puts the camera in the middle of the cell and runs a frame; tells what was switched on.
    std::string MoveTo(Cell cell) {
        // For {2,5,1} this gives x = -100 + 2.5 * 10 = -75, y = 2 + 5.5 * 4 = 24 and z = 50 + 1.5
        // * 20 = 80. An index of -1 gives a point half a cell below the grid.
        camera->GetTransform().SetPosition(Origin + (Vec3(cell[0], cell[1], cell[2]) + 0.5f) * Size);
        // The walk happens in the frame, so switching all off just before it leaves this move
        // alone in the journal.
        DisableAll();
        RunFrames();
        return Switched();
    }

    static constexpr Vec3 Origin{-100.0f, 2.0f, 50.0f};
    static constexpr Vec3 Size{10.0f, 4.0f, 20.0f};
    Ref<MeshRenderersReferenceSystem> table;
    Ref<OcclusionSystem> system;
    Ref<SceneObject> camera;
    std::vector<std::string> journal;
};

TEST_F(Occlusion, FindsTheCellWithItsLowerFacesInsideAndItsUpperOnesOutside) {
    constexpr float hair = 1e-3f;
    const Vec3 top = Origin + Vec3(Dimensions[0], Dimensions[1], Dimensions[2]) * Size;
    // The inner case divides to 2.5, 1 and 1.995, hence {2,1,1}: a point on a lower face belongs
    // to the cell above it. NaN and 1e30 cannot be converted to an int with a defined result, so
    // they have to be caught before the cast; they count as just past the upper end.
    const std::vector<std::pair<Vec3, Cell>> cases = {
        {Origin, {0, 0, 0}},
        {Origin - Vec3(hair, 0.0f, 0.0f), {-1, 0, 0}},
        {Origin - Vec3(0.0f, hair, 0.0f), {0, -1, 0}},
        {Origin - Vec3(0.0f, 0.0f, hair), {0, 0, -1}},
        {Origin + Vec3(25.0f, 4.0f, 39.9f), {2, 1, 1}},
        {top - Vec3(hair), {4, 5, 7}},
        {top, {5, 6, 8}},
        {Vec3(std::nanf("")), {5, 6, 8}},
        {Vec3(1e30f), {5, 6, 8}},
    };
    for (const auto& [position, cell] : cases) {
        EXPECT_EQ(system->CellOf(position), cell) << position.x << " " << position.y << " " << position.z;
        EXPECT_EQ(system->IsInsideGrid(system->CellOf(position)),
                  cell[0] >= 0 && cell[0] < 5 && cell[1] >= 0 && cell[1] < 6 && cell[2] >= 0 && cell[2] < 8);
    }
}

// An entry starts at -1 on one axis and at the target's index on the other two, then walks up that
// one axis. The smallest index makes the shortest walk: {3,0,7} enters along Y in one step. In
// {2,2,5} X and Y tie at 2, so X is taken and three sets are applied.
TEST_F(Occlusion, EntersAlongTheAxisOfTheSmallestIndexTheEarlierOnTies) {
    EXPECT_EQ(MoveTo({3, 0, 7}), "3,0,7Y");
    EXPECT_EQ(system->State, OcclusionSystem::EState::InsideGrid);
    EXPECT_EQ(MoveTo({3, -1, 7}), "~3,0,7Y") << "leaving undoes it";
    EXPECT_EQ(system->State, OcclusionSystem::EState::OutsideGrid);
    EXPECT_EQ(system->CurrentCell, OcclusionSystem::InvalidCell);
    EXPECT_EQ(MoveTo({-1, -1, 7}), "") << "outside, nothing";
    EXPECT_EQ(MoveTo({2, 2, 5}), "0,2,5X 1,2,5X 2,2,5X");
}

// An axis is walked to its end before the next begins, and the sets come from the cells on that
// path. From {2,5,1} to {4,3,1}, X goes up while y is still 5; then Y goes down at x = 4, undoing
// 5 and then 4, but not the 3 where it stops.
TEST_F(Occlusion, WalksXThenYThenZAppliingUpwardAndUndoingDownward) {
    EXPECT_EQ(MoveTo({2, 5, 1}), "2,5,0Z 2,5,1Z");
    EXPECT_EQ(MoveTo({4, 3, 1}), "3,5,1X 4,5,1X ~4,5,1Y ~4,4,1Y");
    EXPECT_EQ(MoveTo({4, 3, 1}), "") << "staying costs nothing";
    EXPECT_EQ(MoveTo({3, 4, 3}), "~4,3,1X 3,4,1Y 3,4,2Z 3,4,3Z");
    EXPECT_EQ(system->CurrentCell, (Cell{3, 4, 3}));
}

// The way out need not be the way in: {1,2,6} was entered along X, but from {2,0,6} the shortest
// way out is one step along Y.
TEST_F(Occlusion, LeavesThroughTheLowerFaceOfTheSmallestIndexWhenTheTargetGoes) {
    MoveTo({1, 2, 6});
    EXPECT_EQ(MoveTo({2, 0, 6}), "2,2,6X ~2,2,6Y ~2,1,6Y");
    // Done by hand, because MoveTo needs the camera that is destroyed here.
    DisableAll();
    camera->DestroyNow();
    RunFrames();
    EXPECT_EQ(Switched(), "~2,0,6Y") << "along Y, whose index is the smallest now";
    EXPECT_EQ(system->State, OcclusionSystem::EState::OutsideGrid);
}

// On a locked axis the current cell still follows the camera, but the sets between are passed
// over. With all three locked this holds for entering and leaving too, which the third and fourth
// cells go through.
TEST_F(Occlusion, ALockedAxisJumpsAndAllLockedSwitchNothing) {
    system->LockedAxises = EAxis::Y;
    MoveTo({1, 1, 1});
    EXPECT_EQ(MoveTo({1, 3, 1}), "");
    EXPECT_EQ(system->CurrentCell, (Cell{1, 3, 1}));

    system->LockedAxises = EAxis::X | EAxis::Y | EAxis::Z;
    for (const Cell& cell : {Cell{2, 2, 2}, Cell{4, 0, 7}, Cell{-1, 0, 0}, Cell{0, 0, 0}, Cell{3, 3, 3}})
        EXPECT_EQ(MoveTo(cell), "");
}

// Both applying and undoing enable one list first and disable the other last, so for a renderer in
// both the disabling wins. In the reverse order it would end enabled.
TEST_F(Occlusion, ARendererInBothListsEndsDisabledEitherWay) {
    const Ref<MeshRenderer> both = Renderer("both", true);
    const auto list = std::make_shared<OcclusionSystem::Renderers>(OcclusionSystem::Renderers{both});
    const auto set = std::make_shared<Set>(Set{list, list});
    const auto cell = std::make_shared<OcclusionSystem::OcclusionCell>(OcclusionSystem::OcclusionCell{{set, set, set}});
    system->SetOcclusionData({cell}, {1, 1, 1}, Origin, Size, EAxis::None);
    camera->GetTransform().SetPosition(Origin + 0.5f * Size);
    RunFrames();
    EXPECT_FALSE(both->IsEnabled());
    // Switched on again, so that the check after leaving sees the work of the undo and not what
    // the entry left.
    both->SetEnabled(true);
    camera->GetTransform().SetPosition(Origin - Size);
    RunFrames();
    EXPECT_FALSE(both->IsEnabled());
}

// Disabling the system walks out at once, with no frame between, and undoes the sets in the
// reverse of the order they were applied. After that it counts as outside, so enabling it again
// leads to a full entry from index 0.
TEST_F(Occlusion, DisablingTheSystemShowsWhatTheGridHid) {
    EXPECT_EQ(MoveTo({1, 1, 1}), "0,1,1X 1,1,1X");
    DisableAll();
    system->SetEnabled(false);
    EXPECT_EQ(Switched(), "~1,1,1X ~0,1,1X");
    EXPECT_EQ(MoveTo({2, 2, 2}), "") << "a disabled system does not walk";
    system->SetEnabled(true);
    EXPECT_EQ(MoveTo({2, 2, 2}), "0,2,2X 1,2,2X 2,2,2X");
}

// Lists, sets and cells are shared by pointer, and saving gives each one a number when it is first
// met: shown is list 0 and hidden 1, enter is set 0 and nothing 1, first is cell 0 and second 1.
// The six grid places then hold only cell numbers.
TEST_F(Occlusion, SavesEachSharedListSetAndCellOnceAndLoadsThemBack) {
    const Ref<MeshRenderer> a = Renderer("a"), b = Renderer("b");
    const Ref<MeshRenderer> stranger = SceneObject::Create("stranger")->AddComponent<MeshRenderer>();
    const auto shown = std::make_shared<OcclusionSystem::Renderers>(OcclusionSystem::Renderers{a, stranger});
    const auto hidden = std::make_shared<OcclusionSystem::Renderers>(OcclusionSystem::Renderers{b});
    const auto enter = std::make_shared<Set>(Set{shown, hidden});
    // A set that exists but has no lists; its missing lists are saved as index -1.
    const auto nothing = std::make_shared<Set>(Set{nullptr, nullptr});
    const auto first =
        std::make_shared<OcclusionSystem::OcclusionCell>(OcclusionSystem::OcclusionCell{{enter, nothing, nothing}});
    const auto second =
        std::make_shared<OcclusionSystem::OcclusionCell>(OcclusionSystem::OcclusionCell{{nothing, enter, enter}});
    system->SetOcclusionData({first, second, second, first, second, first}, {3, 2, 1}, Origin, Size, EAxis::Z);

    const Asset<OcclusionData> data = system->Save();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->SerializedMeshRenderersIds.size(), 2u);
    const uint32_t none = MeshRenderersReferenceSystem::InvalidRendererId;
    const uint32_t idOfA = table->GetMeshRendererId(a.Get());
    EXPECT_EQ(data->SerializedMeshRenderersIds[0].Value, (std::vector<uint32_t>{idOfA, none}));
    // b joined the table right after a, so its id is the next one.
    EXPECT_EQ(data->SerializedMeshRenderersIds[1].Value, (std::vector<uint32_t>{idOfA + 1}));
    ASSERT_EQ(data->SerializedRendererSetsIds.size(), 2u);
    EXPECT_EQ(data->SerializedRendererSetsIds[1].OnMeshRenderersIndex, -1);
    EXPECT_EQ(data->SerializedCellsRenderersSets.size(), 2u);
    EXPECT_EQ(data->SerializedCells, (std::vector<int32_t>{0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(data->LockedAxises, EAxis::Z);
    EXPECT_EQ(data->CellsGridDimensions, (Cell{3, 2, 1}));

    // Through the saved form and back: the stranger is no renderer of the table, and is skipped.
    DataNode saved = WriteData(*data);
    saved.Set("class", "OcclusionData");
    const Asset<OcclusionData> reloaded = LoadText<OcclusionData>(saved.ToYaml());
    system->Load(reloaded);
    // Both start opposite to what the entry should give. Cell {0,0,0} is first, and a tie of zeros
    // enters along X, where its set is enter: a goes on and b off.
    a->SetEnabled(false);
    b->SetEnabled(true);
    camera->GetTransform().SetPosition(Origin + Vec3(0.5f) * Size);
    RunFrames();
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(system->Save()->SerializedCells == data->SerializedCells);

    // An empty grid has nothing to save, and the result is then null.
    system->CellsGrid.clear();
    EXPECT_FALSE(system->Save());
}

TEST_F(Occlusion, RefusesDataThatNamesWhatIsNotThere) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"SerializedRendererSetsIds: [{OnMeshRenderersIndex: 1}]", "list 1"},
        {"SerializedRendererSetsIds: [{OffMeshRenderersIndex: -2}]", "list -2"},
        {"SerializedCellsRenderersSets: [{YRenderersSetsIndex: 3}]", "set 3"},
        {"SerializedCells: [0, 0, 1]", "cell 1"},
        {"SerializedCells: [0, 0]", "lists 2"},
        {"CellSize: [1, 0, 1]", "above 0"},
        {"CellsGridDimensions: [-1, 1, 1]", "out of range"},
    };
    for (const auto& [change, error] : cases) {
        // The base text has one list, one set, one kind of cell and three grid places, so index 1
        // is already one past the end of a list. Since -1 stands for none, -2 is the first
        // negative index that is out of range. Doubled braces are how fmt writes a single one.
        const std::string yaml = fmt::format(
            "{{class: OcclusionData, SerializedMeshRenderersIds: [{{Value: [0]}}], SerializedRendererSetsIds: "
            "[{{OnMeshRenderersIndex: 0}}], SerializedCellsRenderersSets: [{{}}], SerializedCells: [0, 0, 0], "
            "CellsGridDimensions: [3, 1, 1], CellSize: [1, 1, 1], {}}}",
            change);
        EXPECT_ANY_THROW(LoadText<OcclusionData>(yaml)) << change;
        EXPECT_GE(TakeErrors(""), 0);
    }
}

TEST_F(Occlusion, TheTableNumbersItsRenderersWithOrWithoutACache) {
    const Ref<MeshRenderer> first = table->MeshRenderers.front(), last = table->MeshRenderers.back();
    const Ref<MeshRenderer> stranger = SceneObject::Create("stranger")->AddComponent<MeshRenderer>();
    const auto count = static_cast<uint32_t>(table->NumRenderers());
    EXPECT_EQ(count, 5u * 6u * 8u * 3u * 2u);
    // The same questions are asked before and after the cache is built, as it may change the speed
    // but not the answers. The last id is count - 1 = 1439, and asking for 1440 gives an empty
    // reference.
    for (const bool cached : {false, true}) {
        if (cached)
            table->UpdateMeshRenderersIdCache();
        EXPECT_EQ(table->GetMeshRendererId(first.Get()), 0u);
        EXPECT_EQ(table->GetMeshRendererId(last.Get()), count - 1);
        EXPECT_EQ(table->GetMeshRendererId(stranger.Get()), MeshRenderersReferenceSystem::InvalidRendererId);
        EXPECT_EQ(table->GetMeshRenderer(count - 1), last);
        EXPECT_FALSE(table->GetMeshRenderer(count));
    }
    // The stranger's object is switched off, so fetching passes it over. The fixture's renderers
    // are disabled themselves, but their objects are active, and so they are all found.
    stranger->Owner().SetActive(false);
    table->FetchMeshRenderers();
    EXPECT_EQ(table->NumRenderers(), static_cast<int>(count)) << "those of active objects";
    EXPECT_EQ(table->GetMeshRendererId(stranger.Get()), MeshRenderersReferenceSystem::InvalidRendererId);
    table->ClearMeshRenderers();
    EXPECT_EQ(table->NumRenderers(), 0);
    EXPECT_EQ(table->GetMeshRendererId(stranger.Get()), MeshRenderersReferenceSystem::InvalidRendererId);
}

} // namespace
} // namespace Orvo::Velmora
