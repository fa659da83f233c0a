#include "platform/device/WebAddress.h"

#include "platform/device/Log.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace Platform {
namespace {

/// Where neither the address nor the machine lets a page open, Open says so, and the log names the address.
TEST(WebAddress, WhatCannotBeOpenedIsRefusedAndLogged) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    // A PATH with no opener on it, as on a machine without a desktop.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vkz-web-address-test";
    std::filesystem::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);

    for (const std::string_view address : {"file:///etc/passwd", "https://vkz-game.net/privacy"}) {
        std::vector<std::string> warnings;
        const Log::Capture capture([&](Log::Level level, std::string_view text) {
            if (level == Log::Level::Warning)
                warnings.emplace_back(text);
        });
        EXPECT_FALSE(WebAddress::Open(address)) << address;
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr(std::string(address)))) << address;
    }
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
} // namespace Platform
