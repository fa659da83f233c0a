// The order of src/'s folders that docs/architecture.md draws, held against every #include of src/. A folder may
// include itself, the folders of its own group, and those to the left of it in any line of the picture; an include
// that names no file of src/ by its full path is refused as well.
#include "core/Namespaces.h"
#include "platform/device/Application.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace Orvo::VKZ {
namespace {

namespace fs = std::filesystem;

/// For each folder, the folders that it may include.
using Layers = std::map<std::string, std::set<std::string>>;

/// The build folder links to the authored data of the checkout that it was built from.
fs::path SourceFolder() {
    return fs::canonical(Application::ProgramFolder() / "data").parent_path();
}

std::string Trimmed(std::string text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::ranges::find_if_not(text, isSpace));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    return text;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(Trimmed(text.substr(start, end - start)));
        if (end == std::string::npos)
            return parts;
        start = end + separator.size();
    }
}

/// Reads the first picture below "## Layers": each line is a chain of groups, "a  <-  b, c  <-  d", in which a group
/// sees its own members and every group to its left. A line that begins with "<-" goes on with the chain above it.
Layers ReadLayers(std::istream& architecture) {
    std::vector<std::string> chains;
    std::string line;
    while (std::getline(architecture, line) && line != "## Layers") {
    }
    while (std::getline(architecture, line) && !line.starts_with("```")) {
    }
    while (std::getline(architecture, line) && !line.starts_with("```")) {
        if (Trimmed(line).starts_with("<-") && !chains.empty())
            chains.back() += line;
        else if (!Trimmed(line).empty())
            chains.push_back(line);
    }
    Layers layers;
    for (const std::string& chain : chains) {
        std::set<std::string> seen;
        for (const std::string& group : Split(chain, "<-")) {
            const std::vector<std::string> members = Split(group, ",");
            seen.insert(members.begin(), members.end());
            for (const std::string& member : members)
                layers[member].insert(seen.begin(), seen.end());
        }
    }
    return layers;
}

Layers ShippedLayers() {
    std::ifstream architecture(SourceFolder() / "docs" / "architecture.md");
    return ReadLayers(architecture);
}

struct Include {
    std::string File; ///< Below src/.
    int Line = 0;
    std::string Target; ///< As written.

    std::string Where() const { return File + ":" + std::to_string(Line); }
};

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

/// The includes of one file. One in angle brackets counts where it names a folder of src/, which is on the include path
/// as well: the rest are the libraries' and the system's.
std::vector<Include> IncludesIn(std::istream& text, const std::string& file, const std::set<std::string>& folders) {
    static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Include> includes;
    std::string line;
    std::smatch match;
    for (int number = 1; std::getline(text, line); ++number)
        if (std::regex_search(line, match, include) &&
            (match[1] == "\"" ||
             (match[2].str().find('/') != std::string::npos && folders.contains(FolderOf(match[2])))))
            includes.push_back({file, number, match[2]});
    return includes;
}

std::vector<Include> IncludesOf(const fs::path& src) {
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(src))
        if (entry.is_directory())
            folders.insert(entry.path().filename().string());
    std::vector<Include> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream file(entry.path());
        std::ranges::move(IncludesIn(file, fs::relative(entry.path(), src).generic_string(), folders),
                          std::back_inserter(includes));
    }
    std::ranges::sort(includes, [](const Include& a, const Include& b) {
        return std::tie(a.File, a.Line) < std::tie(b.File, b.Line);
    });
    return includes;
}

/// What is wrong with one include, if anything.
std::optional<std::string> Fault(const Include& include, const Layers& layers, const fs::path& src) {
    if (!fs::is_regular_file(src / include.Target))
        return include.Where() + ": \"" + include.Target + "\" is no file of src/ by its full path";
    const std::string from = FolderOf(include.File);
    const std::string to = FolderOf(include.Target);
    if (from == to)
        return std::nullopt;
    const auto allowed = layers.find(from);
    if (allowed == layers.end() || !allowed->second.contains(to))
        return include.Where() + ": " + from + "/ may not include " + to + "/ (\"" + include.Target + "\")";
    return std::nullopt;
}

std::vector<std::string> Faults(const std::vector<Include>& includes, const Layers& layers, const fs::path& src) {
    std::vector<std::string> faults;
    for (const Include& include : includes)
        if (const auto fault = Fault(include, layers, src))
            faults.push_back(*fault);
    return faults;
}

TEST(Layers, ThePictureReadsAsChainsOfGroups) {
    std::istringstream architecture("# Architecture\n\n## Layers\n\n```\n"
                                    "platform  <-  core\n"
                                    "          <-  ai, render  <-  app\n"
                                    "server  <-  app\n"
                                    "```\n\nplatform <- app\n");
    const Layers layers = ReadLayers(architecture);
    EXPECT_THAT(layers.at("platform"), testing::ElementsAre("platform"));
    EXPECT_THAT(layers.at("ai"), testing::ElementsAre("ai", "core", "platform", "render"));
    EXPECT_THAT(layers.at("app"), testing::ElementsAre("ai", "app", "core", "platform", "render", "server"));
    EXPECT_THAT(layers.at("server"), testing::ElementsAre("server"));
}

TEST(Layers, AnIncludeInAngleBracketsOfAFolderOfSourcesCountsAsOne) {
    std::istringstream text("#include \"race/Lap.h\"\n"
                            "#include <vector>\n"
                            "  #  include <race/Lap.h>\n"
                            "#include <glm/glm.hpp>\n"
                            "#include <race>\n"
                            "// #include \"race/Lap.h\"\n");
    const std::vector<Include> includes = IncludesIn(text, "vehicle/Bike.cpp", {"race", "vehicle"});
    std::vector<std::string> found;
    for (const Include& include : includes)
        found.push_back(include.Where() + " " + include.Target);
    EXPECT_THAT(found, testing::ElementsAre("vehicle/Bike.cpp:1 race/Lap.h", "vehicle/Bike.cpp:3 race/Lap.h"));
}

TEST(Layers, AnIncludeAgainstTheOrderIsNamedByFileAndLine) {
    const fs::path src = SourceFolder() / "src";
    const Layers layers = {{"platform", {"platform"}}, {"core", {"core", "platform"}}};
    const std::vector<Include> includes = {
        {"core/Namespaces.h", 3, "platform/math/Curve.h"},
        {"platform/math/Curve.h", 7, "core/Namespaces.h"},
        {"core/Namespaces.h", 9, "Namespaces.h"},
        {"screens/Nowhere.h", 2, "core/Namespaces.h"},
    };
    EXPECT_THAT(Faults(includes, layers, src),
                testing::ElementsAre("platform/math/Curve.h:7: platform/ may not include core/ (\"core/Namespaces.h\")",
                                     "core/Namespaces.h:9: \"Namespaces.h\" is no file of src/ by its full path",
                                     "screens/Nowhere.h:2: screens/ may not include core/ (\"core/Namespaces.h\")"));
}

TEST(Layers, EveryFolderOfSourcesHasItsPlace) {
    const Layers layers = ShippedLayers();
    ASSERT_FALSE(layers.empty()) << "docs/architecture.md draws no layers";
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceFolder() / "src"))
        if (entry.is_directory())
            EXPECT_TRUE(layers.contains(entry.path().filename().string()))
                << "src/" << entry.path().filename().string() << " is missing from docs/architecture.md's layers";
}

TEST(Layers, EveryIncludeOfSourcesFollowsTheOrder) {
    const fs::path src = SourceFolder() / "src";
    const Layers layers = ShippedLayers();
    const std::vector<Include> includes = IncludesOf(src);
    ASSERT_GT(includes.size(), 1000u);
    EXPECT_THAT(Faults(includes, layers, src), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ
