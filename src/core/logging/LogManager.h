// The framework's log. Each message has a severity and a context, and reaches the adapters only when its context is
// switched on; otherwise it is not even formatted.
//
//     LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, "No view {0} among {1}", id.GetName(), count);
//
// While there is no LogManager (early in the boot, during a reboot), warnings and errors go to the engine log.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/foundation/ObjectId.h"
#include "platform/math/Format.h"

namespace Orvo::Utils {

class BaseLogAdapter;

enum class LogSeverity { LOG, WARNING, ERROR };

class LogManager final : public Velmora::BaseSystem<LogManager> {
public:
    static constexpr std::string_view WHEEL_LOGCTX_STR = "WHEEL_LOGCTX";
    static constexpr std::string_view BIKE_CONTROLLER_LOGCTX_STR = "BIKE_CONTROLLER_LOGCTX";
    static constexpr std::string_view ENGINE_LOGCTX_STR = "ENGINE_LOGCTX";
    static constexpr std::string_view CAMERA_LOGCTX_STR = "CAMERA_LOGCTX";
    static constexpr std::string_view PLAYERINPUT_LOGCTX_STR = "PLAYERINPUT_LOGCTX";
    static constexpr std::string_view GAME_MODE_LOGCTX_STR = "GAME_MODE_LOGCTX_STR";
    static constexpr std::string_view UI_LOGCTX_STR = "UI_LOGCTX_STR";
    static constexpr std::string_view LOADSYSTEM_LOGCTX_STR = "LOADSYSTEM_LOGCTX_STR";
    static constexpr std::string_view AISYSTEM_LOGCTX_STR = "AISYSTEM_LOGCTX_STR";
    static constexpr std::string_view VEHICLE_LOGCTX_STR = "VEHICLE_LOGCTX_STR";
    static constexpr std::string_view RACE_LOGCTX_STR = "RACE_LOGCTX_STR";

    static const ObjectId WHEEL_LOGCTX;
    static const ObjectId BIKE_CONTROLLER_LOGCTX;
    static const ObjectId ENGINE_LOGCTX;
    static const ObjectId CAMERA_LOGCTX;
    static const ObjectId PLAYERINPUT_LOGCTX;
    static const ObjectId GAME_MODE_CONTROLLER_LOGCTX;
    static const ObjectId UI_LOGCTX;
    static const ObjectId LOADSYSTEM_LOGCTX;
    static const ObjectId AISYSTEM_LOGCTX;
    static const ObjectId VEHICLE_LOGCTX;
    static const ObjectId RACE_LOGCTX;
    static const ObjectId DEBUG_PERF_LOGCTX;
    static const ObjectId TUNING_LOGCTX;

    /// A line that the caller has made, which allocates nothing on the way to an adapter that allocates nothing.
    static void LogText(LogSeverity severity, ObjectId context, std::string_view message) {
        if (IsHeard(severity, context)) [[unlikely]]
            Emit(severity, context, message);
    }
    /// The pattern is that of platform/math/Format.h.
    template<class... Args>
    static void Log(LogSeverity severity, ObjectId context, std::string_view pattern, const Args&... args) {
        if (IsHeard(severity, context)) [[unlikely]]
            Emit(severity, context, Format(pattern, args...));
    }

    static void FixedPerfLog(std::string_view pattern, const auto&... args) {
        LogPrefixed(DEBUG_PERF_LOGCTX, "Fixed: ", pattern, args...);
    }
    static void LatePerfLog(std::string_view pattern, const auto&... args) {
        LogPrefixed(DEBUG_PERF_LOGCTX, "Late: ", pattern, args...);
    }
    static void TuningLog(std::string_view pattern, const auto&... args) {
        LogPrefixed(TUNING_LOGCTX, "Tuning: ", pattern, args...);
    }

    /// Whether such a message would go anywhere: for a caller whose arguments are costly to make.
    static bool IsHeard(LogSeverity severity, ObjectId context);

    std::vector<ObjectId> ActiveLogContexts;
    std::vector<Ref<BaseLogAdapter>> CurrentLogAdapters; ///< Called in order, enabled or not.

private:
    static void LogPrefixed(ObjectId context, const char* prefix, std::string_view pattern, const auto&... args) {
        if (IsHeard(LogSeverity::LOG, context)) [[unlikely]]
            Emit(LogSeverity::LOG, context, prefix + Format(pattern, args...));
    }
    static void Emit(LogSeverity severity, ObjectId context, std::string_view message);
};

} // namespace Orvo::Utils
