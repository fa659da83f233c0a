// Runs the generators of a stage: plans their jobs, skips those that are current, runs the others in parallel, and
// removes from the stage's folder whatever no job makes any more.
#pragma once

#include "bake/driver/Generator.h"

#include <iosfwd>

namespace Orvo::Bake {

struct BakeFolders {
    std::filesystem::path Project; ///< Holds data/ and src/.
    std::filesystem::path Build;   ///< Receives generated/, content/ and a manifest for each.
    /// More folders of descriptions, seen as if they were part of data/: the trial circuits are baked this way into a
    /// build folder of their own, for the tests and the benchmark, and never into the shipped content.
    std::vector<std::filesystem::path> Extra;
};

struct BakeResult {
    int Ran = 0;
    int Skipped = 0;
    std::vector<std::string> Errors; ///< Each starts with the name of its job.
};

/// A job that fails leaves its earlier files as they were, and stops no other. In the pack stage it also leaves
/// those of every other job: the game must never see content that was packed beside a failed check.
BakeResult RunStage(Stage stage, const std::vector<GeneratorInfo>& generators, const BakeFolders& folders,
                    std::ostream& progress);

} // namespace Orvo::Bake
