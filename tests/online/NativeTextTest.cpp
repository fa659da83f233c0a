#include "online/signin/NativeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace Orvo::Velmora {
namespace {

TEST(NativeTextTest, ANativeTextIsCopiedAndItsBufferReleased) {
    char* native = static_cast<char*>(std::malloc(6));
    std::memcpy(native, "Ghost", 6);
    EXPECT_EQ(Utils::ManagedStrFromCPtr(native), "Ghost"); // The sanitizer build sees a leak or a double free.
    EXPECT_EQ(Utils::ManagedStrFromCPtr(nullptr), "");
}

} // namespace
} // namespace Orvo::Velmora
