// What the program knows about itself and the device it runs on. For the main thread.
//
// Until the app calls Configure, the data folder is a temporary one, so that no test or tool can touch a player's
// files. Configure({}) moves to a fresh one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

/// Which family of devices the game behaves as. It is a setting: the program itself is the same on all.
enum class PlatformKind { Desktop, Android, IOS };

struct ApplicationSettings {
    std::filesystem::path DataFolder; ///< Empty for a temporary folder that goes with the program.
    PlatformKind Kind = PlatformKind::Desktop;
    std::string Version;                ///< Empty for the build's.
    std::vector<std::string> Arguments; ///< The command line.
    /// Off, an asynchronous file operation takes exactly one frame, which waits for it: a run can then be repeated.
    bool RealTimeFiles = false;
};

namespace Application {

/// Starts afresh: preferences and the device id are read again from the data folder.
void Configure(ApplicationSettings settings);
const ApplicationSettings& Settings();
/// The folder of that name in the user's XDG data folder.
std::filesystem::path UserDataFolder(std::string_view name);
/// The folder of that name in the user's XDG state folder: for what is worth keeping but not worth a backup, as logs.
std::filesystem::path UserStateFolder(std::string_view name);

/// The folder that holds the program, and beside it the game's data.
std::filesystem::path ProgramFolder();
/// Where the player's files are kept.
const std::filesystem::path& PersistentDataFolder();
const std::string& Version();
PlatformKind Kind();
const std::vector<std::string>& Arguments();
/// Random, made on the first run and kept in the data folder.
const std::string& DeviceId();

/// The frames a second that the frame loop keeps to; 0 or less leaves the pace to the display. -1 at first.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// Whether the screen may dim and sleep while the game runs untouched, as a race watched from the grid would be.
/// It never sleeps until this is asked.
void SetScreenMaySleep(bool maySleep);

} // namespace Application
} // namespace Platform
