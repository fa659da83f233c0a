/*
 * Converts the bike between its stored JSON record and five component values, and applies repairs
 * and tuning kits to them. Reading starts from a new bike and overlays what the record holds; stat
 * values are not read back but worked out again on each write. Callers change the components
 * between the two.
 */
#include "server/career/BikeStatus.h"

#include "server/backend/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

/// The catalog's tag of each component, in the order of ComponentKeys.
constexpr std::array<const char*, ComponentKeys.size()> ComponentTags = {"engine", "suspension", "tires", "brakes",
                                                                         "exhaust"};
constexpr const char* AllTag = "all";

double Unit(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

void ComponentStatus::Repair(double integrity) {
    Integrity = Unit(Integrity + std::max(0.0, integrity));
}

// An empty id would leave the component untuned whatever the value, since IsTuned looks at the id
// alone.
void ComponentStatus::Tune(std::string kitId, double value, std::int64_t expiresAt) {
    TuningKitId = std::move(kitId);
    TuningKitValue = Unit(value);
    TuningKitExpirationDate = expiresAt;
}

// Integrity is already 1 by default; only the tuning value depends on the definition.
BikeStatus BikeStatus::New(const BikeStatDefinition& definition) {
    BikeStatus bike;
    for (ComponentStatus& component : bike.Components)
        component.TuningKitValue = definition.UntunedValue;
    return bike;
}

BikeStatus BikeStatus::Read(const std::optional<std::string>& record, const BikeStatDefinition& definition,
                            std::int64_t now) {
    BikeStatus bike = New(definition);
    // No record gives a JSON null, which the object test below turns into a new bike, as it does a
    // record that holds something else.
    const json root = record ? ParseJson(*record) : json();
    if (!root.is_object())
        return bike;
    try {
        bike.ReadComponents(root, definition, now);
    } catch (const json::exception&) {
        // A field of the wrong type throws midway, when some components may be filled in already.
        // Starting afresh avoids a half-read bike.
        return New(definition);
    }
    return bike;
}

void BikeStatus::ReadComponents(const nlohmann::json& root, const BikeStatDefinition& definition, std::int64_t now) {
    for (size_t i = 0; i < ComponentKeys.size(); ++i) {
        const auto found = root.find(ComponentKeys[i]);
        // A component that the record lacks stays as new; the others are still read.
        if (found == root.end() || !found->is_object())
            continue;
        ComponentStatus& component = Components[i];
        component.Integrity = Unit(found->value("IntegrityValue", 1.0));
        const auto kitNode = found->find("TuningKitId");
        // ToJson writes null for no kit. Asking value() for a text would throw on that null and so
        // reset the whole bike, hence the type test.
        const std::string kit = kitNode != found->end() && kitNode->is_string() ? kitNode->get<std::string>() : "";
        const std::int64_t expiry = found->value("TuningKitExpirationDate", std::int64_t{0});
        // The last second counts: a kit that expires at 1000 is kept when now is 1000 and dropped
        // at 1001.
        if (!kit.empty() && expiry >= now)
            component.Tune(kit, found->value("TuningKitValue", definition.UntunedValue), expiry);
    }
}

json BikeStatus::ToJson(const BikeStatDefinition& definition) const {
    json record = json::object();
    for (size_t i = 0; i < ComponentKeys.size(); ++i) {
        const ComponentStatus& component = Components[i];
        // An untuned component is written with the definition's value, a null id and date 0,
        // whatever its own fields hold.
        const double tuning = component.IsTuned() ? component.TuningKitValue : definition.UntunedValue;
        record[ComponentKeys[i]] = {
            {"StatValue", definition.StatValue(component.Integrity, tuning)},
            {"IntegrityValue", component.Integrity},
            {"TuningKitId", component.IsTuned() ? json(component.TuningKitId) : json()},
            {"TuningKitValue", tuning},
            {"TuningKitExpirationDate", component.IsTuned() ? component.TuningKitExpirationDate : 0},
        };
    }
    return record;
}

std::string BikeStatus::Write(const BikeStatDefinition& definition) const {
    return ToJson(definition).dump();
}

// The pointers lead into this object's own Components, so they must not outlive it, and changes
// through them do not reach a copy. Tags that match nothing are ignored.
std::vector<ComponentStatus*> BikeStatus::Tagged(std::span<const std::string> tags) {
    std::vector<ComponentStatus*> tagged;
    for (size_t i = 0; i < ComponentKeys.size(); ++i) {
        const auto names = [&](const std::string& tag) { return tag == ComponentTags[i] || tag == AllTag; };
        if (std::ranges::any_of(tags, names))
            tagged.push_back(&Components[i]);
    }
    return tagged;
}

// One component at 0.99 is enough to make this false.
bool BikeStatus::IsFullyRepaired() const {
    return std::ranges::all_of(Components, [](const ComponentStatus& c) { return c.Integrity >= 1.0; });
}

bool BikeStatus::IsTuned() const {
    return std::ranges::any_of(Components, &ComponentStatus::IsTuned);
}

} // namespace Orvo::Server::Career
