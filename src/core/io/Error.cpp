/*
 * Turns an error into text for messages; with an empty description, NoStorage reads " (code
 * NoStorage)", leading space included.
 */
#include "core/io/Error.h"

#include "platform/reflect/Reflect.h"

#include <fmt/format.h>

namespace Orvo::Velmora {

REFLECT_ENUM(Error::Codes, None, InitRequired, InvalidRequest, InvalidArgument, InvalidChecksum, InvalidData,
             InvalidVersion, NoDataFound, NoStorage, DataConflict);

std::string Error::ToString() const {
    return fmt::format("{0} (code {1})", Description, EnumName(Code));
}

} // namespace Orvo::Velmora
