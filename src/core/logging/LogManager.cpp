/*
 * Decides whether a message is heard and passes it to the adapters in the order of their list. The
 * logging functions in the header ask IsHeard first, format only on a yes, and then call Emit,
 * which does not look at the context again.
 */
#include "core/logging/LogManager.h"

#include "core/logging/LogAdapters.h"

namespace Orvo::Utils {

REFLECT_ENUM(LogSeverity, LOG, WARNING, ERROR);

REFLECT(LogManager, Velmora::BaseSystem<LogManager>) {
    FIELD(ActiveLogContexts);
    FIELD(CurrentLogAdapters);
}

const ObjectId LogManager::WHEEL_LOGCTX(WHEEL_LOGCTX_STR);
const ObjectId LogManager::BIKE_CONTROLLER_LOGCTX(BIKE_CONTROLLER_LOGCTX_STR);
const ObjectId LogManager::ENGINE_LOGCTX(ENGINE_LOGCTX_STR);
const ObjectId LogManager::CAMERA_LOGCTX(CAMERA_LOGCTX_STR);
const ObjectId LogManager::PLAYERINPUT_LOGCTX(PLAYERINPUT_LOGCTX_STR);
const ObjectId LogManager::GAME_MODE_CONTROLLER_LOGCTX(GAME_MODE_LOGCTX_STR);
// The id is made from the string's text, not from the constant's name: here that text is
// "UI_LOGCTX_STR", while WHEEL_LOGCTX is made from "WHEEL_LOGCTX".
const ObjectId LogManager::UI_LOGCTX(UI_LOGCTX_STR);
const ObjectId LogManager::LOADSYSTEM_LOGCTX(LOADSYSTEM_LOGCTX_STR);
const ObjectId LogManager::AISYSTEM_LOGCTX(AISYSTEM_LOGCTX_STR);
const ObjectId LogManager::VEHICLE_LOGCTX(VEHICLE_LOGCTX_STR);
const ObjectId LogManager::RACE_LOGCTX(RACE_LOGCTX_STR);
const ObjectId LogManager::DEBUG_PERF_LOGCTX("DEBUG_PERF_LOGCTX");
const ObjectId LogManager::TUNING_LOGCTX("TUNING_LOGCTX");

// With a manager present the severity plays no part: an error whose context is not listed is
// dropped as well.
bool LogManager::IsHeard(LogSeverity severity, ObjectId context) {
    const LogManager* manager = Instance().Get();
    if (!manager)
        return severity != LogSeverity::LOG;
    return manager->IsEnabled() && !manager->CurrentLogAdapters.empty() &&
           std::ranges::find(manager->ActiveLogContexts, context) != manager->ActiveLogContexts.end();
}

void LogManager::Emit(LogSeverity severity, ObjectId context, std::string_view message) {
    // The adapters belong to the manager, so without one the engine log is the only way out.
    if (!Instance()) {
        WriteToEngineLog(severity, message);
        return;
    }
    for (const Ref<BaseLogAdapter>& adapter : Instance()->CurrentLogAdapters)
        adapter->Log(severity, context, message);
}

} // namespace Orvo::Utils
