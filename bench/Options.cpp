/*
 * Turns the command line's words into a map of names to values, and notes each name that a
 * measurement asks for. The numeric readers go through Text, so they share its fallback and its
 * check for a missing value. ExpectAllRead compares the two sets, so it belongs after the last
 * read.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Orvo::VKZ {

BenchOptions::BenchOptions(std::span<char* const> words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (!word.starts_with("--") || word.size() == 2)
            throw std::runtime_error(fmt::format("'{}' is not an option", word));
        // A following word that starts with two dashes is the next option: "--quality low
        // --seconds" stores "low" for quality and an empty value for seconds. A single dash still
        // makes a value, as in "--time -5".
        const bool hasValue = i + 1 < words.size() && !std::string_view(words[i + 1]).starts_with("--");
        if (!m_values.emplace(word.substr(2), hasValue ? words[++i] : "").second)
            throw std::runtime_error(fmt::format("{} is given twice", word));
    }
}

std::string BenchOptions::Text(std::string_view name, std::string_view fallback) {
    // Noted even when the option is absent or its value is bad.
    m_read.emplace(name);
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return std::string(fallback);
    if (found->second.empty())
        throw std::runtime_error(fmt::format("--{} needs a value", name));
    return found->second;
}

int BenchOptions::Integer(std::string_view name, int fallback) {
    const std::string text = Text(name, std::to_string(fallback));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12x" stops at the x and is refused, as is a number too
    // large for int.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(fmt::format("--{} takes a whole number, not '{}'", name, text));
    return value;
}

double BenchOptions::Number(std::string_view name, double fallback) {
    const std::string text = Text(name, fmt::format("{}", fallback));
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::runtime_error(fmt::format("--{} takes a number, not '{}'", name, text));
    return value;
}

void BenchOptions::ExpectAllRead() const {
    for (const auto& [name, value] : m_values)
        if (!m_read.contains(name))
            throw std::runtime_error(fmt::format("--{} is not an option of this measurement", name));
}

} // namespace Orvo::VKZ
