#include "platform/device/WebAddress.h"

#include "platform/device/Log.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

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

/// An opener that starts and fails is reported with its own exit status, once it has ended.
TEST(WebAddress, AnOpenerThatFailsIsLoggedWithItsExitStatus) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vkz-web-address-opener";
    std::filesystem::create_directories(folder);
    const std::filesystem::path opener = folder / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    std::mutex mutex;
    std::vector<std::string> warnings;
    const Log::Capture capture([&](Log::Level level, std::string_view text) {
        const std::scoped_lock lock(mutex);
        if (level == Log::Level::Warning)
            warnings.emplace_back(text);
    });
    EXPECT_TRUE(WebAddress::Open("https://vkz-game.net/privacy")) << "the opener started";
    setenv("PATH", oldPath.c_str(), 1);
    const auto logged = [&] {
        const std::scoped_lock lock(mutex);
        return !warnings.empty();
    };
    for (int wait = 0; wait < 500 && !logged(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(warnings, testing::ElementsAre(testing::AllOf(testing::HasSubstr("https://vkz-game.net/privacy"),
                                                              testing::HasSubstr("status 3"))));
}

} // namespace
} // namespace Platform
