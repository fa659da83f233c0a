/*
 * Bakes a small project in a temporary folder, changes its files and bakes again, checking how
 * many jobs ran, what they made and which errors came back. Each bake asks the generators' plans
 * for their jobs anew, so notes that come or go change the list of jobs. What carries over from
 * one bake to the next lies on disk under the project's build folder, which is why the order of
 * the steps within a test matters.
 */
#include "bake/driver/Bakery.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace Orvo::Bake {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// Bakes a project whose one generator copies notes/X.txt to copies/X.txt and keeps an index of the notes.
class BakeryTest : public testing::Test {
protected:
    BakeryTest() {
        Put("src/bake/copy/Copy.cpp", "first");
        Put("data/notes/a.txt", "A");
        Put("data/notes/b.txt", "B");
    }
    // The folder is named after the process, so tests that share a process share the path; without
    // the removal, one would start with the files of another.
    ~BakeryTest() override { fs::remove_all(m_root); }

    void Put(const std::string& path, std::string_view text) { WriteWholeFile(m_root / path, text); }
    std::optional<std::string> Made(const std::string& address, const char* folder = "build/generated") {
        return DataTree({m_root / folder}).Read(address);
    }
    BakeResult Bake(Stage stage = Stage::Generate) {
        std::ostringstream progress;
        return RunStage(stage, m_generators, {m_root, m_root / "build"}, progress);
    }

    static void Copy(Job& job) {
        const std::string text = job.Read(job.Name());
        // Written before the text is judged, so a bad note fails with its output already handed
        // over. The tests below can thus see that the output of a failed job is dropped.
        job.Write("copies/" + job.Stem() + ".txt", text);
        if (text == "bad")
            throw std::runtime_error("the note is bad");
    }
    static void Plan(JobList& jobs) {
        jobs.AddForEach("notes/*.txt", Copy);
        jobs.Add("index", [](Job& job) { job.Write("index.txt", std::to_string(job.List("notes/*.txt").size())); });
    }

    fs::path m_root = fs::temp_directory_path() / ("vkz-bakery-" + std::to_string(getpid()));
    std::vector<GeneratorInfo> m_generators{{.Name = "copy", .Sources = {"bake/copy"}, .Plan = Plan}};
};

TEST_F(BakeryTest, RedoesOnlyWhatAChangeTouches) {
    EXPECT_EQ(Bake().Ran, 3);
    // The changes add up from row to row. The first c.txt lies too deep for the pattern. A new
    // text in a.txt redoes its copy alone, since the index depends on the list of names, not on
    // their contents; the new c.txt redoes the index as well. From then on a full bake is 4 jobs:
    // three copies and the index.
    const struct {
        const char* File;
        int Redone;
    } changes[] = {
        {"src/race/Other.cpp", 0},           {"data/notes/deeper/c.txt", 0},  {"data/notes/a.txt", 1},
        {"build/generated/copies/b.txt", 1}, {"data/notes/c.txt", 2},         {"src/bake/copy/Copy.cpp", 4},
        {"src/bake/tools/Tool.h", 4},        {"build/generated.manifest", 4},
    };
    for (const auto& change : changes) {
        Put(change.File, "changed");
        EXPECT_EQ(Bake().Ran, change.Redone) << change.File;
    }
    EXPECT_EQ(Made("copies/a.txt"), "changed");
    // The altered output was made again from its note, which still says B.
    EXPECT_EQ(Made("copies/b.txt"), "B");
    EXPECT_EQ(Made("index.txt"), "3");
}

// The trial circuits are baked this way: beside the shipped data, but never in place of it.
TEST_F(BakeryTest, AnExtraFolderAddsDescriptionsBehindTheData) {
    Put("trials/notes/a.txt", "hidden");
    Put("trials/notes/c.txt", "C");
    std::ostringstream progress;
    const BakeResult result =
        RunStage(Stage::Generate, m_generators,
                 {.Project = m_root, .Build = m_root / "build", .Extra = {m_root / "trials"}}, progress);
    // The two a.txt share one address and make one job, which reads the shipped note: copies of a,
    // b and c, and the index, are 4.
    EXPECT_EQ(result.Ran, 4);
    EXPECT_EQ(Made("copies/a.txt"), "A");
    EXPECT_EQ(Made("copies/c.txt"), "C");
    EXPECT_EQ(Made("index.txt"), "3");
}

TEST_F(BakeryTest, RemovesWhatIsNoLongerDescribed) {
    Bake();
    fs::remove(m_root / "data/notes/a.txt");
    Bake();
    EXPECT_EQ(Made("copies/a.txt"), std::nullopt);
    EXPECT_EQ(Made("copies/b.txt"), "B");
}

TEST_F(BakeryTest, AFailedJobIsNamedKeepsItsOldFilesAndIsTriedAgain) {
    Bake();
    Put("data/notes/a.txt", "bad");
    Put("data/notes/b.txt", "good");
    // Nothing changes between the two attempts, so the second error shows that a failed job is not
    // taken for done.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(Bake().Errors, ElementsAre("notes/a.txt: the note is bad"));
    EXPECT_EQ(Made("copies/a.txt"), "A");
    EXPECT_EQ(Made("copies/b.txt"), "good");
}

TEST_F(BakeryTest, PackedContentChangesWholeOrNotAtAll) {
    m_generators[0].RunsIn = Stage::Pack;
    const auto packed = [&](const char* address) { return Made(address, "build/content"); };
    EXPECT_EQ(Bake(Stage::Pack).Ran, 3);
    Put("data/notes/a.txt", "bad");
    Put("data/notes/b.txt", "good");
    Put("data/notes/c.txt", "C");
    // One failure holds back the whole stage: the good b.txt, the new c.txt and the index of 3
    // stay out as well, whereas the Generate stage delivers the jobs that succeeded.
    EXPECT_THAT(Bake(Stage::Pack).Errors, ElementsAre("notes/a.txt: the note is bad"));
    EXPECT_EQ(packed("copies/a.txt"), "A");
    EXPECT_EQ(packed("copies/b.txt"), "B");
    EXPECT_EQ(packed("copies/c.txt"), std::nullopt);
    EXPECT_EQ(packed("index.txt"), "2");

    Put("data/notes/a.txt", "mended");
    fs::remove(m_root / "data/notes/c.txt");
    EXPECT_THAT(Bake(Stage::Pack).Errors, testing::IsEmpty());
    EXPECT_EQ(packed("copies/a.txt"), "mended");
    // This text was held back by the failed bake and arrives only now, with the first bake free of
    // errors.
    EXPECT_EQ(packed("copies/b.txt"), "good");
    EXPECT_EQ(packed("index.txt"), "2");
    EXPECT_EQ(Bake(Stage::Pack).Ran, 0);
    EXPECT_FALSE(fs::exists(m_root / "build/content.next"));
}

TEST_F(BakeryTest, RefusesTwoMakersOfOneFileAndAddressesOutsideTheFolder) {
    m_generators.push_back({.Name = "rogue", .Plan = [](JobList& jobs) {
                                jobs.Add("escape", [](Job& job) { job.Write("a/../../x", std::string()); });
                                jobs.Add("twin", [](Job& job) { job.Write("index.txt", std::string()); });
                            }});
    // The path a/../../x enters one folder and climbs two, so it ends above the output folder. For
    // the shared index.txt, the error names the other maker by generator and job.
    EXPECT_THAT(Bake().Errors, ElementsAre(HasSubstr("leads out"), HasSubstr("index.txt is also made by copy index")));
}

} // namespace
} // namespace Orvo::Bake
