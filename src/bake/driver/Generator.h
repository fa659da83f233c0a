// A generator turns descriptions under data/ into game files. It registers itself, and plans one job for each thing
// that can be made on its own:
//
//     const Generator Bells({
//         .Name = "bell",
//         .Sources = {"bake/bell"},
//         .Descriptions = {"bells/*.yaml"},
//         .Plan = [](JobList& jobs) { jobs.AddForEach("bells/*.yaml", CastBell); },
//     });
#pragma once

#include "bake/driver/Job.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvo::Bake {

/// A stage starts when the one before it has succeeded.
enum class Stage {
    Generate, ///< Reads data/ and writes generated/, which the game sees as one tree with it.
    Pack,     ///< Reads both, and replaces content/ as a whole, or not at all when any of its jobs fails.
};

/// Collects the jobs of one generator. Jobs run on any thread and in any order; they report failure by throwing.
class JobList {
public:
    struct Entry {
        std::string Name;
        std::function<void(Job&)> Work;
    };

    explicit JobList(const DataTree& tree) : m_tree(tree) {}

    /// The name is unique within the generator, and heads the job's progress and error lines.
    void Add(std::string name, std::function<void(Job&)> work);
    /// One job for each file that matches, named by its address.
    void AddForEach(std::string_view pattern, const std::function<void(Job&)>& work);

    const DataTree& Tree() const { return m_tree; }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    const DataTree& m_tree;
    std::vector<Entry> m_entries;
};

struct GeneratorInfo {
    std::string Name;
    Stage RunsIn = Stage::Generate;
    /// The folders and files below src/ whose change makes its output stale. bake/tools always counts.
    std::vector<std::string> Sources;
    /// Patterns of the files that only the bake reads: they are not game assets, and are never shipped.
    std::vector<std::string> Descriptions;
    std::function<void(JobList&)> Plan;
};

/// Defining one of these at namespace scope adds a generator to the bake.
class Generator {
public:
    explicit Generator(GeneratorInfo info);

    static const std::vector<GeneratorInfo>& All();
    /// Whether any generator claims the file as its description.
    static bool IsDescription(const std::string& address);
};

} // namespace Orvo::Bake
