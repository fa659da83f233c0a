// The steps that take a new Runtime to the boot scene. The game, its benchmark and its tests all start this way.
#pragma once

#include "core/Namespaces.h"
#include "platform/device/Log.h"
#include "platform/graphics/device/Window.h"

#include <filesystem>

namespace Orvo::Server {
class StandIns;
}

namespace Orvo::VKZ {

/// Mounts the packed content that lies beside the program, and starts the local server for the rest of it. Throws when
/// it is missing or damaged.
void OpenShippedContent();
/// The same with the packed content of another folder: the trial circuits' build, for one.
void OpenContent(const std::filesystem::path& folder);
/// Starts the local server for the hosted services, whose rules and published files are the folder's server/: the
/// packed content's, or the authored data/ itself, with the rules that the build makes in `builtFolder`/server/ (its
/// generated/). Once a Runtime; none when a setting names a server of its own.
void OpenLocalServices(const std::filesystem::path& contentFolder, const std::filesystem::path& builtFolder = {});
/// The stand-ins that OpenLocalServices started in this Runtime, to look into their state; none when it started none.
Server::StandIns* LocalServicesOfThisRun();

/// Opens the window, and puts the machine's input and sound in place of the scripted and silent ones. Throws when
/// there is no display or no usable driver.
void OpenDevices(const WindowSettings& window);

/// Opens the boot scene, whose graph does the rest in the frames that follow.
void OpenBootScene();

/// The game's engine log: every line to the standard error stream, and to this run's file in the folder, named by the
/// date and time the run started, so that a player without a terminal has the whole run to attach to a report. The
/// newest `keptRuns` files stay (this one among them); older ones are removed. A run writes at most a few megabytes, so
/// that an error of every frame cannot fill the disk.
Log::Capture::Sink RunLogIn(const std::filesystem::path& folder, int keptRuns = 10);

} // namespace Orvo::VKZ
