// What a purchasing routine reports. The caller makes the result, success preset, and the routine writes into it;
// a failure always carries an error with a text.
#pragma once

#include "core/Namespaces.h"

#include <optional>
#include <string>

namespace Orvo::Velmora::IAP {

struct IAPAdapterOperationError {
    /// " Error: " and the text.
    std::string ToString() const { return " Error: " + Error; }

    std::string Error;
};

struct IAPAdapterOperationResult {
    /// "Success : True , Error :  Error: ..."
    std::string ToString() const;

    bool Success = true;
    std::optional<IAPAdapterOperationError> Error;
};

} // namespace Orvo::Velmora::IAP
