/*
 * Forwards messages to the engine log, choosing the engine's level from the severity, and
 * registers the adapter base and the console adapter for reflection.
 */
#include "core/logging/LogAdapters.h"

namespace Orvo::Utils {

REFLECT(BaseLogAdapter, Component) {}
REFLECT(ConsoleLogAdapter, BaseLogAdapter) {}

void WriteToEngineLog(LogSeverity severity, std::string_view message) {
    switch (severity) {
    case LogSeverity::LOG: Log::Write(Log::Level::Info, message); break;
    case LogSeverity::WARNING: Log::Write(Log::Level::Warning, message); break;
    case LogSeverity::ERROR: Log::Write(Log::Level::Error, message); break;
    }
}

} // namespace Orvo::Utils
