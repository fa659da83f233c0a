#include "online/signin/NativeText.h"

#include <cstdlib>

namespace Orvo::Velmora::Utils {

std::string ManagedStrFromCPtr(char* native) {
    if (!native)
        return "";
    std::string text(native);
    std::free(native);
    return text;
}

} // namespace Orvo::Velmora::Utils
