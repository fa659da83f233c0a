/*
 * Holds the program's settings, data folder, device id and frame rate in one process-wide state
 * that the other functions read. Configure replaces the settings and drops whatever was derived
 * from the old ones. The temporary folder and the device id are then made or loaded again when
 * first asked for.
 */
#include "platform/device/Application.h"

#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/device/Preferences.h"
#include "platform/device/TemporaryFolder.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace Platform::Application {
namespace {

constexpr std::string_view DeviceIdFile = "device-id";
constexpr size_t DeviceIdBytes = 16;

// Temporary and DeviceId are filled on demand; empty means not yet.
struct State {
    ApplicationSettings Settings;
    std::optional<TemporaryFolder> Temporary;
    std::string DeviceId;
    int TargetFrameRate = -1;
};

// Being local to the function, the state is built on first use, so it is ready even for code that
// runs before main.
State& Current() {
    static State state;
    return state;
}

// Tries HOME, then the user's entry in the password database, then the working directory.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : ".";
}

/// A folder named by the XDG variable when it holds an absolute path, else its usual place in the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    const bool usable = set && std::filesystem::path(set).is_absolute();
    return usable ? std::filesystem::path(set) : HomeFolder() / underHome;
}

// Returns the stored id, or makes one of 32 hex digits and tries to store it. A file that is
// missing, or is read without error but empty, gets the new id.
std::string LoadDeviceId() {
    const std::filesystem::path path = PersistentDataFolder() / DeviceIdFile;
    const Files::ReadResult stored = Files::Read(path);
    if (!stored.Data.empty())
        return std::string(AsText(stored.Data));

    const std::string id = ToHex(Crypto::RandomBytes(DeviceIdBytes));
    // An id that cannot be read today may be tomorrow, and accounts hang on it: leave it be.
    const bool unreadable = !stored && Files::Exists(path);
    // In the unreadable case nothing is written, and the read error is passed on to the log.
    if (const Files::Result result = unreadable ? Files::Result{stored.Error} : Files::Replace(path, AsBytes(id));
        !result)
        Log::Error("The device id will last for this run only. {}", result.Error);
    return id;
}

} // namespace

// The preferences come last, because they are read from the data folder that the new settings
// name. References handed out earlier by the functions below should not be kept across this call,
// which changes or destroys what they refer to.
void Configure(ApplicationSettings settings) {
    State& state = Current();
    state.Settings = std::move(settings);
    state.Temporary.reset();
    state.DeviceId.clear();
    state.TargetFrameRate = -1;
    Preferences::Reload();
}

const ApplicationSettings& Settings() {
    return Current().Settings;
}

std::filesystem::path UserDataFolder(std::string_view name) {
    return XdgFolder("XDG_DATA_HOME", ".local/share") / name;
}

std::filesystem::path UserStateFolder(std::string_view name) {
    return XdgFolder("XDG_STATE_HOME", ".local/state") / name;
}

std::filesystem::path ProgramFolder() {
    // On Linux this link leads to the running executable, whatever the working directory is.
    // read_symlink throws if it cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

const std::filesystem::path& PersistentDataFolder() {
    State& state = Current();
    if (!state.Settings.DataFolder.empty())
        return state.Settings.DataFolder;
    if (!state.Temporary)
        state.Temporary.emplace();
    return state.Temporary->Path();
}

const std::string& Version() {
    static const std::string built = VKZ_VERSION;
    // The static string lets both branches refer to an object that outlives the call.
    return Settings().Version.empty() ? built : Settings().Version;
}

PlatformKind Kind() {
    return Settings().Kind;
}

const std::vector<std::string>& Arguments() {
    return Settings().Arguments;
}

const std::string& DeviceId() {
    std::string& id = Current().DeviceId;
    // Loads once per Configure. An id that could not be stored still stays the same until the next
    // one.
    if (id.empty())
        id = LoadDeviceId();
    return id;
}

int TargetFrameRate() {
    return Current().TargetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    Current().TargetFrameRate = framesPerSecond;
}

void SetScreenMaySleep(bool maySleep) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return; // without a window there is no screen to keep awake, and a window keeps it awake by default
    maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

} // namespace Platform::Application
