/*
 * Puts the race number of each row under "assets", over the YAML files of all bundles, into one
 * shared map, and complains when a number is already there. Bundles go by id and files by address,
 * the order of the maps, so the row that counts as the first is the same on each run. A file that
 * cannot be parsed adds nothing here.
 */
#include "bake/pack/RosterCheck.h"

#include "platform/reflect/DataNode.h"

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

using Platform::DataNode;

constexpr std::string_view NumberField = "RaceNumber";

// Owns its strings, because the DataNode they come from ends with its turn of the loop while the
// map lives on.
struct FirstUse {
    std::string Row;
    std::string Origin;
};

} // namespace

std::vector<std::string> CheckRaceNumbers(const std::map<BundleId, BundleFiles>& bundles) {
    std::vector<std::string> complaints;
    std::map<int64_t, FirstUse> taken;
    for (const auto& [id, files] : bundles) {
        for (const auto& [address, text] : files) {
            // The text search spares the parse of files that never mention the field.
            if (!address.ends_with(".yaml") || text.find(NumberField) == std::string::npos)
                continue;
            DataNode file;
            try {
                file = DataNode::ParseYaml(text, address);
            } catch (const std::exception&) {
                continue; // The check of the data says what is wrong with it.
            }
            const DataNode* rows = file.IsMap() ? file.Find("assets") : nullptr;
            // Without a map under "assets" the span is empty and the loop does nothing.
            for (const DataNode& row : rows && rows->IsMap() ? rows->Entries() : std::span<const DataNode>()) {
                const DataNode* number = row.IsMap() ? row.Find(NumberField) : nullptr;
                if (!number || !number->IsScalar())
                    continue;
                try {
                    // An entry that exists stays as it is, so a third row with the number 7 is
                    // reported against the first one too, not against the second.
                    const auto [first, isNew] = taken.try_emplace(number->AsInteger(), row.Key(), number->Origin());
                    if (!isNew)
                        complaints.push_back(fmt::format("{}: {} {} of {} is already {}'s ({})", number->Origin(),
                                                         NumberField, number->AsText(), row.Key(), first->second.Row,
                                                         first->second.Origin));
                } catch (const std::exception&) {
                    // Not a number: the check of the data says so.
                }
            }
        }
    }
    return complaints;
}

} // namespace Orvo::Bake
