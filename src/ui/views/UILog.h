// Messages in the UI log context.
#pragma once

#include "core/logging/LogManager.h"

namespace Orvo::Velmora::UILog {

void Trace(std::string_view pattern, const auto&... args) {
    LogManager::Log(LogSeverity::LOG, LogManager::UI_LOGCTX, pattern, args...);
}

void Error(std::string_view pattern, const auto&... args) {
    LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, pattern, args...);
}

} // namespace Orvo::Velmora::UILog
