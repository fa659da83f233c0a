// Runs a function when its scope ends, however that happens: in a step, also when the step is stopped at a wait.
#pragma once

#include <concepts>
#include <utility>

namespace Orvo::Utils {

template<std::invocable Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ~ScopeExit() { m_function(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Function m_function;
};

} // namespace Orvo::Utils
