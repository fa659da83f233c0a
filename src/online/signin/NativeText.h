// Texts that a native sign-in plugin hands over in buffers of its own.
#pragma once

#include <string>

namespace Orvo::Velmora::Utils {

/// The zero-terminated text that a native plugin returned, after which its buffer is released with the C heap's
/// free. An empty text for none.
std::string ManagedStrFromCPtr(char* native);

} // namespace Orvo::Velmora::Utils
