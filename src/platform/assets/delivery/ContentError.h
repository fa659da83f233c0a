#pragma once

#include <stdexcept>

namespace Platform {

/// A catalog or bundle that is damaged, missing or out of reach.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
