// The values through which code steers an animator: its states and blends read nothing else.
#pragma once

#include "platform/math/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A trigger is a truth value that the transition which uses it clears.
enum class ParameterType { Float, Int, Bool, Trigger };

/// A parameter's name, hashed. Code that sets a parameter every frame keeps one as a constant.
struct ParameterId {
    constexpr ParameterId(int hash = 0) : Hash(hash) {}
    constexpr ParameterId(const char* name) : Hash(HashOf(name)) {}
    constexpr ParameterId(std::string_view name) : Hash(HashOf(name)) {}
    ParameterId(const std::string& name) : Hash(HashOf(name)) {}

    /// FNV-1a.
    static constexpr int HashOf(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (const char letter : name)
            hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
        return static_cast<int>(hash);
    }

    bool operator==(const ParameterId&) const = default;

    int Hash;
};

using ParameterDeclarations = OrderedMap<std::string, ParameterType>;

/// One parameter of one animator. Every type is kept as a float; truth is 0 or 1.
struct ParameterValue {
    ParameterId Id;
    ParameterType Type = ParameterType::Float;
    float Value = 0.0f;
    float Velocity = 0.0f; ///< Of a damped set.
};

/// In the order of their declarations.
using ParameterValues = std::vector<ParameterValue>;

} // namespace Platform
