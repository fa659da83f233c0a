// Analytics, kept on this machine: each event of a started session is one JSON line of a file in the player's data
// folder ("analytics.jsonl"), and nothing is sent anywhere. An event outside a session is dropped, as a hosted
// service would drop it. The names are the game's, sent as built; a colon in a name separates its levels.
//
//   {"time": 1767000000.125, "session": "<uuid>", "kind": "design", "name": "RaceStartTrack:Velmora", "value": 3}
//   {"kind": "progression", "status": "Complete", "progression": ["QuickRaceResult", "Velmora", "Hard"], "score": 2}
//   {"kind": "resource", "flow": "Source", "currency": "SC", "amount": 250, "itemType": "reward", "itemId": "endRace"}
//   {"kind": "session", "status": "Start"}
#pragma once

#include "platform/scene/Runtime.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlowType { Source, Sink };

class AnalyticsClient final : public Service {
public:
    void StartSession();
    void EndSession();
    bool InSession() const { return !m_session.empty(); }

    void NewDesignEvent(std::string_view eventName, std::optional<float> value = std::nullopt);
    /// Empty names are left out; a score only for an end.
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression1,
                             std::string_view progression2 = {}, std::string_view progression3 = {},
                             std::optional<int> score = std::nullopt);
    void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId);

    /// The data folder's "analytics.jsonl" when empty.
    std::filesystem::path File;

private:
    void Write(std::string line);

    std::string m_session;
    std::optional<bool> m_fileEndsLine; ///< Unknown until the first write, and again after a failed one.
};

inline AnalyticsClient& Client() {
    return Runtime::Use<AnalyticsClient>();
}

} // namespace Platform::Analytics
