/*
 * Turns calls into JSON text and appends it to a file, one append for each event. The session's id
 * decides whether anything is written: StartSession makes it, EndSession clears it, and the event
 * methods return early without it. An event starts from Head, gains its own fields and goes
 * through Dump to Write. Write remembers whether the file ends in a whole line, which keeps a
 * broken append from spoiling the next event.
 */
#include "platform/analytics/Analytics.h"

#include "platform/device/Application.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Platform::Analytics {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "";
}

Json Head(std::string_view session, std::string_view kind) {
    // Wall-clock time, which can be set back, so the lines of a file need not have rising times.
    const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return Json{{"time", seconds}, {"session", session}, {"kind", kind}};
}

/// True for a file that is missing or empty, or whose last line is complete.
bool EndsLine(const std::filesystem::path& file) {
    std::error_code error;
    // A missing file sets the error instead of throwing. An empty one has to return here as well,
    // since size - 1 would wrap around below.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0)
        return true;
    const Files::ReadResult last = Files::Read(file, size - 1, 1);
    return !last || last.Data[0] == '\n';
}

/// A name that is not UTF-8 is written with replacement characters rather than lost.
std::string Dump(const Json& event) {
    // The indent of -1 keeps the event on one line, and a line break inside a name is escaped, so
    // one event can't spread over two lines.
    return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

void AnalyticsClient::StartSession() {
    if (InSession())
        return;
    m_session = Crypto::RandomUuid();
    Json line = Head(m_session, "session");
    line["status"] = "Start";
    Write(Dump(line));
}

void AnalyticsClient::EndSession() {
    if (!InSession())
        return;
    Json line = Head(m_session, "session");
    line["status"] = "End";
    // Written while the id still stands, since the line carries it.
    Write(Dump(line));
    m_session.clear();
}

void AnalyticsClient::NewDesignEvent(std::string_view eventName, std::optional<float> value) {
    if (!InSession())
        return;
    Json line = Head(m_session, "design");
    line["name"] = eventName;
    if (value)
        line["value"] = *value;
    Write(Dump(line));
}

void AnalyticsClient::NewProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                          std::string_view progression2, std::string_view progression3,
                                          std::optional<int> score) {
    if (!InSession())
        return;
    Json line = Head(m_session, "progression");
    line["status"] = StatusName(status);
    Json names = Json::array();
    // What is left closes up: "Race", "", "Hard" becomes ["Race", "Hard"], so a place in the list
    // does not tell which argument it came from.
    for (const std::string_view name : {progression1, progression2, progression3})
        if (!name.empty())
            names.push_back(name);
    line["progression"] = names;
    if (score)
        line["score"] = *score;
    Write(Dump(line));
}

void AnalyticsClient::NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                       std::string_view itemType, std::string_view itemId) {
    if (!InSession())
        return;
    Json line = Head(m_session, "resource");
    line["flow"] = flow == ResourceFlowType::Source ? "Source" : "Sink";
    line["currency"] = currency;
    line["amount"] = amount;
    line["itemType"] = itemType;
    line["itemId"] = itemId;
    Write(Dump(line));
}

void AnalyticsClient::Write(std::string line) {
    line += '\n';
    const std::filesystem::path file = File.empty() ? Application::PersistentDataFolder() / "analytics.jsonl" : File;
    // The file is looked at once, and after a successful append the answer is known without
    // reading it again.
    if (!m_fileEndsLine)
        m_fileEndsLine = EndsLine(file);
    // What a failed append got out stays a line of its own, and the event after it is whole.
    if (!*m_fileEndsLine)
        line.insert(line.begin(), '\n');
    const Files::Result written = Files::Append(file, AsBytes(line));
    // A failed append may have left half a line behind, so the next call looks at the file again
    // and, if need be, starts with a line break. The lost event itself is not tried again.
    m_fileEndsLine = written ? std::optional(true) : std::nullopt;
    if (!written)
        Log::Warning("An analytics event was lost: {0}", written.Error);
}

} // namespace Platform::Analytics
