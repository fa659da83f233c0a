/*
 * Fingerprints contents, decides whether a recorded job is still current, and stores the records
 * as JSON. IsCurrent recomputes each fingerprint from the trees and compares it with the recorded
 * one.
 */
#include "bake/driver/Manifest.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Orvo::Bake {

// The field names become the JSON keys. A manifest that lacks one of them fails to convert, and
// LoadManifest then returns an empty one.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(JobRecord, Sources, Inputs, Listings, Outputs)

namespace {

bool AreUnchanged(const std::map<std::string, Fingerprint>& files, const DataTree& tree) {
    return std::ranges::all_of(files, [&](const auto& file) {
        const std::optional<std::string> bytes = tree.Read(file.first);
        // A file that has vanished counts as changed.
        return bytes && FingerprintOf(*bytes) == file.second;
    });
}

} // namespace

Fingerprint FingerprintOf(std::string_view bytes) {
    return std::hash<std::string_view>()(bytes);
}

Fingerprint FingerprintOf(const std::vector<std::string>& lines) {
    return FingerprintOf(fmt::format("{}", fmt::join(lines, "\n")));
}

bool JobRecord::IsCurrent(Fingerprint sources, const DataTree& inputs, const DataTree& outputs) const {
    const auto isSame = [&](const auto& listing) {
        return FingerprintOf(inputs.List(listing.first)) == listing.second;
    };
    // The cheapest test comes first, so files are read only when the sources and listings still
    // match.
    return sources == Sources && std::ranges::all_of(Listings, isSame) && AreUnchanged(Inputs, inputs) &&
           AreUnchanged(Outputs, outputs);
}

Manifest LoadManifest(const std::filesystem::path& path) {
    try {
        // A missing file fails to parse like a damaged one, so both end in the catch below.
        return nlohmann::json::parse(std::ifstream(path)).get<Manifest>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void SaveManifest(const Manifest& manifest, const std::filesystem::path& path) {
    WriteWholeFile(path, nlohmann::json(manifest).dump(1));
}

} // namespace Orvo::Bake
