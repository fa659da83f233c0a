/*
 * Carries out a job's reads, listings and writes, and fingerprints each of them into its record.
 * Nothing here touches the output folder: written bytes wait in m_outputs.
 */
#include "bake/driver/Job.h"

#include <stdexcept>

namespace Orvo::Bake {

std::string Job::Stem() const {
    return std::filesystem::path(m_name).stem().string();
}

std::string Job::Read(const std::string& address) {
    std::optional<std::string> bytes = m_tree.Read(address);
    if (!bytes)
        throw std::runtime_error("there is no file " + address);
    // Noted only after a successful read, with the very bytes that the job gets.
    m_record.Inputs[address] = FingerprintOf(*bytes);
    return std::move(*bytes);
}

std::vector<std::string> Job::List(std::string_view pattern) {
    std::vector<std::string> addresses = m_tree.List(pattern);
    // The addresses are fingerprinted, not the contents, so a file added or removed under the
    // pattern makes the job stale.
    m_record.Listings[std::string(pattern)] = FingerprintOf(addresses);
    return addresses;
}

void Job::Write(const std::string& address, std::string bytes) {
    // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path path = std::filesystem::path(address).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..")
        throw std::runtime_error("the address " + address + " leads out of the output folder");
    m_record.Outputs[address] = FingerprintOf(bytes);
    m_outputs[address] = std::move(bytes);
}

void Job::Write(const std::string& address, std::span<const uint8_t> bytes) {
    Write(address, std::string(bytes.begin(), bytes.end()));
}

} // namespace Orvo::Bake
