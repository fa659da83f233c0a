#include "platform/device/Memory.h"

#include <malloc.h>

namespace Platform::Memory {

void ReturnFreed() {
    malloc_trim(0);
}

} // namespace Platform::Memory
