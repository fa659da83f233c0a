// What each job read and wrote when it last succeeded. Contents are compared, never dates, so that switching
// branches or relinking the program redoes nothing.
#pragma once

#include "bake/driver/DataTree.h"

#include <cstdint>
#include <map>

namespace Orvo::Bake {

using Fingerprint = uint64_t;

Fingerprint FingerprintOf(std::string_view bytes);
Fingerprint FingerprintOf(const std::vector<std::string>& lines);

struct JobRecord {
    /// Whether running the job again would change nothing.
    bool IsCurrent(Fingerprint sources, const DataTree& inputs, const DataTree& outputs) const;

    Fingerprint Sources = 0;                     ///< Of its generator's code.
    std::map<std::string, Fingerprint> Inputs;   ///< By address.
    std::map<std::string, Fingerprint> Listings; ///< By pattern.
    std::map<std::string, Fingerprint> Outputs;  ///< By address.
};

/// By job.
using Manifest = std::map<std::string, JobRecord>;

/// Empty when the file is missing or damaged, which only costs a full bake.
Manifest LoadManifest(const std::filesystem::path& path);
void SaveManifest(const Manifest& manifest, const std::filesystem::path& path);

} // namespace Orvo::Bake
