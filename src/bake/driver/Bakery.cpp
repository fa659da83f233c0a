/*
 * Runs one stage of the bake and does again only the jobs whose manifest record no longer matches
 * their sources, inputs or outputs. RunStage first plans each generator of the stage, which sorts
 * its jobs into skipped and stale, then Finish runs the stale ones on several threads and settles
 * the output folder and the manifest. The Generate stage writes files as its jobs succeed; the
 * Pack stage holds them in memory and replaces its folder only when there are no errors.
 */
#include "bake/driver/Bakery.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>

namespace Orvo::Bake {
namespace {

namespace fs = std::filesystem;

// Joined to each generator's own prefixes, so a change here makes the jobs of all generators
// stale.
const std::string SharedSources = "bake/tools";

struct PlannedJob {
    std::string Key; ///< In the manifest.
    JobList::Entry Entry;
    Fingerprint Sources = 0;
};

Fingerprint FingerprintSources(const GeneratorInfo& generator, const fs::path& sourceFolder) {
    const DataTree sources({sourceFolder});
    std::vector<std::string> prefixes = generator.Sources;
    prefixes.push_back(SharedSources);
    std::vector<std::string> texts;
    for (const std::string& prefix : prefixes)
        for (const std::string& file : sources.List(prefix + "**"))
            texts.push_back(sources.Read(file).value());
    return FingerprintOf(texts);
}

// Pack also reads the folder that Generate writes, so Generate has to finish first for Pack to see
// its new files.
DataTree InputsOf(Stage stage, const BakeFolders& folders) {
    std::vector<fs::path> roots;
    if (stage == Stage::Pack)
        roots.push_back(folders.Build / "generated");
    roots.push_back(folders.Project / "data");
    roots.insert(roots.end(), folders.Extra.begin(), folders.Extra.end());
    return DataTree(std::move(roots));
}

class StageRun {
public:
    StageRun(Stage stage, const BakeFolders& folders, std::ostream& progress)
        : m_wholeOrNothing(stage == Stage::Pack),
          m_folders(folders),
          m_output(folders.Build / (stage == Stage::Generate ? "generated" : "content")),
          m_inputs(InputsOf(stage, folders)),
          m_previous(LoadManifest(ManifestPath())),
          m_progress(progress) {}

    void Plan(const GeneratorInfo& generator) {
        JobList jobs(m_inputs);
        try {
            generator.Plan(jobs);
        } catch (const std::exception& error) {
            Fail(generator.Name, error.what());
        }
        const Fingerprint sources = FingerprintSources(generator, m_folders.Project / "src");
        for (const JobList::Entry& entry : jobs.Entries()) {
            const std::string key = generator.Name + " " + entry.Name;
            // The old record is carried over even for a stale job: if that job then fails, its
            // earlier outputs still have a maker and are not removed as orphans. A job that is no
            // longer planned gets no record, which is how its files become orphans.
            JobRecord& record = m_manifest[key] = m_previous[key];
            if (record.IsCurrent(sources, m_inputs, DataTree({m_output})))
                ++m_result.Skipped;
            else
                m_stale.push_back({key, entry, sources});
        }
    }

    BakeResult Finish() {
        RunStaleJobs();
        // Needs the records of the finished jobs, and may add errors itself, so it stands between
        // the run and the sort. Threads finish in any order; sorting makes the error list
        // repeatable.
        const std::map<std::string, std::string> makers = ClaimOutputs();
        std::ranges::sort(m_result.Errors);
        if (!m_wholeOrNothing) {
            RemoveOrphans(m_output, makers);
            SaveManifest(m_manifest, ManifestPath());
        } else if (m_result.Errors.empty()) {
            ReplaceWholeOutput(makers);
        }
        return m_result;
    }

private:
    // Beside the output folder, as "content.manifest" for "content", so listing the folder's files
    // does not meet it.
    fs::path ManifestPath() const { return fs::path(m_output).replace_extension(".manifest"); }

    void RunStaleJobs() {
        std::atomic<size_t> next = 0;
        const auto work = [&] {
            for (size_t i = next++; i < m_stale.size(); i = next++)
                Run(m_stale[i]);
        };
        std::vector<std::jthread> workers;
        // Starts at 1 because this thread works too: with 8 cores and 3 stale jobs, 2 workers are
        // added. Should the core count be unknown and given as 0, none are added and this thread
        // does everything. The workers join when the vector goes out of scope, so all jobs are
        // over on return.
        for (size_t i = 1; i < std::min<size_t>(std::thread::hardware_concurrency(), m_stale.size()); ++i)
            workers.emplace_back(work);
        work();
    }

    void Run(const PlannedJob& planned) {
        const auto start = std::chrono::steady_clock::now();
        Job job(planned.Entry.Name, m_inputs);
        try {
            planned.Entry.Work(job);
            if (!m_wholeOrNothing)
                for (const auto& [address, bytes] : job.Outputs())
                    WriteWholeFile(m_output / address, bytes);
        } catch (const std::exception& error) {
            Fail(job.Name(), error.what());
            return;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

        const std::scoped_lock lock(m_mutex);
        JobRecord& record = m_manifest[planned.Key] = job.Record();
        // The job knows only its name and inputs, so the fingerprint of its sources comes from the
        // plan.
        record.Sources = planned.Sources;
        if (m_wholeOrNothing)
            for (const auto& [address, bytes] : job.Outputs())
                m_pending[address] = bytes;
        // Failed jobs have returned before this, so with 3 stale jobs and one failure the count
        // ends at 2/3.
        m_progress << fmt::format("[{}/{}] {} ({:.1f} s)", ++m_result.Ran, m_stale.size(), planned.Key, elapsed.count())
                   << std::endl;
    }

    // Takes the mutex, which is not recursive, so callers must not hold it.
    void Fail(const std::string& name, const std::string& message) {
        const std::scoped_lock lock(m_mutex);
        m_result.Errors.push_back(message.starts_with(name + ":") ? message : name + ": " + message);
    }

    /// The job that makes each address.
    std::map<std::string, std::string> ClaimOutputs() {
        // The first maker met keeps the address; a second one is an error, which also stops a
        // whole-or-nothing stage from replacing its folder.
        std::map<std::string, std::string> makers;
        for (const auto& [key, record] : m_manifest)
            for (const auto& output : record.Outputs)
                if (const auto [maker, isNew] = makers.emplace(output.first, key); !isNew)
                    Fail(key, fmt::format("{} is also made by {}", output.first, maker->second));
        return makers;
    }

    static void RemoveOrphans(const fs::path& folder, const std::map<std::string, std::string>& makers) {
        fs::create_directories(folder);
        for (const std::string& address : DataTree({folder}).List("**"))
            if (!makers.contains(address))
                fs::remove(folder / address);
    }

    /// The game reads the folder as one whole, so a new one is made beside it, from links to the files that did not
    /// change and the new ones, and the two are swapped in one step: a failure or a crash leaves the old folder as
    /// it was, and no reader ever sees half of each.
    void ReplaceWholeOutput(const std::map<std::string, std::string>& makers) {
        const fs::path next = fs::path(m_output).concat(".next");
        // A run that was cut short may have left one behind.
        fs::remove_all(next);
        // The swap needs both folders to exist, also on the first run.
        fs::create_directories(m_output);
        for (const std::string& address : DataTree({m_output}).List("**")) {
            if (!makers.contains(address) || m_pending.contains(address))
                continue;
            fs::create_directories((next / address).parent_path());
            std::error_code linkError;
            fs::create_hard_link(m_output / address, next / address, linkError);
            if (linkError)
                fs::copy_file(m_output / address, next / address);
        }
        for (const auto& [address, bytes] : m_pending)
            WriteWholeFile(next / address, bytes);
        // For "content.next" this gives "content.manifest.next", outside the folder that is
        // swapped.
        const fs::path manifest = fs::path(next).replace_extension(".manifest.next");
        SaveManifest(m_manifest, manifest);

        // With no files to link or write, nothing has made it yet.
        fs::create_directories(next);
        if (renameat2(AT_FDCWD, next.c_str(), AT_FDCWD, m_output.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno != EINVAL)
                throw std::system_error(errno, std::generic_category(), "cannot replace " + m_output.string());
            // A file system that cannot swap: the old folder goes aside for the short moment of the second rename.
            const fs::path old = fs::path(m_output).concat(".old");
            fs::remove_all(old);
            fs::rename(m_output, old);
            fs::rename(next, m_output);
            fs::rename(old, next);
        }
        // Only after the swap, so that a failed swap leaves the old manifest with the old folder.
        fs::rename(manifest, ManifestPath());
        // By now this name holds the old folder.
        fs::remove_all(next);
    }

    /// Whether the stage's output changes only when every job of it succeeds, and then as a whole.
    const bool m_wholeOrNothing;
    const BakeFolders& m_folders;
    // Declared before m_previous, whose initialiser reads it through ManifestPath.
    fs::path m_output;
    DataTree m_inputs;
    Manifest m_previous;
    // Filled while planning and only read while jobs run, so it needs no lock.
    std::vector<PlannedJob> m_stale;

    std::mutex m_mutex;                           ///< Guards the four below while jobs run.
    std::map<std::string, std::string> m_pending; ///< What a whole-or-nothing stage will write, by address.
    Manifest m_manifest;
    BakeResult m_result;
    std::ostream& m_progress;
};

} // namespace

BakeResult RunStage(Stage stage, const std::vector<GeneratorInfo>& generators, const BakeFolders& folders,
                    std::ostream& progress) {
    StageRun run(stage, folders, progress);
    for (const GeneratorInfo& generator : generators)
        if (generator.RunsIn == stage)
            run.Plan(generator);
    return run.Finish();
}

} // namespace Orvo::Bake
