// The words that follow a measurement's name: `--name value` pairs, and `--name` alone for a switch.
#pragma once

#include "core/Namespaces.h"

#include <map>
#include <set>
#include <span>
#include <string>

namespace Orvo::VKZ {

class BenchOptions {
public:
    /// Throws for a word that is not an option's name or value.
    explicit BenchOptions(std::span<char* const> words);

    /// Each of these throws when the option is given badly.
    std::string Text(std::string_view name, std::string_view fallback);
    int Integer(std::string_view name, int fallback);
    double Number(std::string_view name, double fallback);
    /// Throws for an option that no measurement has read, so that a mistyped one is not silently ignored.
    void ExpectAllRead() const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string, std::less<>> m_read;
};

} // namespace Orvo::VKZ
