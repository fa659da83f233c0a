// Where the messages of the LogManager go.
#pragma once

#include "core/logging/LogManager.h"

namespace Orvo::Utils {

class BaseLogAdapter : public Component {
public:
    // LogManager::Emit calls this once the message has passed IsHeard. The view may point into a
    // temporary string, so an adapter that keeps the text must copy it.
    virtual void Log(LogSeverity severity, ObjectId context, std::string_view message) = 0;
};

void WriteToEngineLog(LogSeverity severity, std::string_view message);

class ConsoleLogAdapter final : public BaseLogAdapter {
public:
    void Log(LogSeverity severity, ObjectId, std::string_view message) override { WriteToEngineLog(severity, message); }
};

} // namespace Orvo::Utils
