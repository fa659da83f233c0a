// The process's memory as the system sees it.
#pragma once

namespace Platform::Memory {

/// Hands the pages that freed blocks left empty back to the system. The allocator keeps them otherwise, so that the
/// memory of a scene that is gone still counts as the program's; a loading screen is the moment for it.
void ReturnFreed();

} // namespace Platform::Memory
