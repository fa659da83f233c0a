#include "app/FramePacer.h"
#include "app/Launch.h"
#include "app/WindowPlacement.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/device/Preferences.h"
#include "platform/math/Random.h"
#include "platform/scene/Runtime.h"

#include <cstdlib>
#include <random>

using namespace Orvo;

int main() {
    Application::Configure({.DataFolder = Application::UserDataFolder("vkz"), .RealTimeFiles = true});
    // Outlives the handler below, so that an error before the window opens is kept too.
    const Log::Capture log(VKZ::RunLogIn(Application::UserStateFolder("vkz") / "logs"));
    try {
        Random::Seed(std::random_device()());
        // However the program ends, even by the display's library on a lost display, what the player set is kept.
        std::atexit([] { Preferences::Save(); });
        if (const int removed = Files::RemoveStaleTemporaries(Application::PersistentDataFolder()))
            Log::Info("Removed {} files that interrupted saves had left", removed);

        Runtime runtime;
        VKZ::OpenShippedContent();
        VKZ::OpenDevices(VKZ::WindowPlacement::Stored("VKZ"));
        VKZ::WindowPlacement& window = Runtime::Install<VKZ::WindowPlacement>();
        VKZ::OpenBootScene();
        for (VKZ::FramePacer pacer; !runtime.IsQuitRequested();)
            pacer.RunFrame();
        window.Remember();
        const int code = Preferences::Save() ? runtime.ExitCode() : EXIT_FAILURE;
        // The last line of a run that ended as it should: a log without it tells of a crash or a kill.
        Log::Info("The game ends, with exit code {}", code);
        return code;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
