// The failure value of the IO system and of everything that keeps player data.
#pragma once

#include "core/Namespaces.h"

#include <optional>
#include <string>

namespace Orvo::Velmora {

struct Error {
    enum class Codes {
        None,
        InitRequired,
        InvalidRequest,
        InvalidArgument,
        InvalidChecksum,
        InvalidData,
        InvalidVersion,
        NoDataFound,
        NoStorage,
        DataConflict,
    };

    /// "Invalid checksum (code InvalidChecksum)"
    std::string ToString() const;

    Codes Code = Codes::None;
    std::string Description; ///< May be empty.
};

/// None on success.
using MaybeError = std::optional<Error>;

} // namespace Orvo::Velmora
