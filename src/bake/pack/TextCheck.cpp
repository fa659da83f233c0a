/*
 * Reads all bundles first and judges afterwards. A file with both LanguageId and Texts adds its
 * ids to its own set and to the union of all languages; any other file that gets parsed is
 * searched for fields that name a text. The union is complete only after the last file, so
 * complaints asked for earlier would be wrong.
 */
#include "bake/pack/TextCheck.h"

#include "platform/reflect/DataNode.h"

#include <algorithm>
#include <set>

namespace Orvo::Bake {
namespace {

using Platform::DataNode;

constexpr std::string_view TextField = "TextId";
/// Beside those that end in TextField.
constexpr std::string_view ViewTextFields[] = {"textKey", "GAPLocalisationString"};
constexpr std::string_view DatabaseTextFields[] = {
    "ColorName", "DescriptionId", "LengthUnitId", "LongName", "LongNameId",    "NameId",
    "NameKey",   "ShortName",     "SpeedUnitId",  "TeamName", "TrackLongName", "TrackName",
};

class TextChecker {
public:
    void Read(const std::string& address, std::string_view text) {
        const bool isDatabase = address.starts_with("database/");
        const auto mentions = [text](std::string_view field) { return text.find(field) != text.npos; };
        // Database files are parsed in any case, because their name fields, such as "LongName",
        // need not contain a word that is searched for here.
        if (!address.ends_with(".yaml") ||
            (!isDatabase && !mentions(TextField) && std::ranges::none_of(ViewTextFields, mentions)))
            return;
        DataNode file;
        try {
            file = DataNode::ParseYaml(std::string(text), address);
        } catch (const std::exception&) {
            return; // The check of the data says what is wrong with it.
        }
        if (file.IsMap() && file.Find("LanguageId") && file.Find("Texts"))
            ReadLanguage(address, *file.Find("Texts"));
        else
            FindUses(file, isDatabase);
    }

    // If one language has the ids a and b and another only a, the second is told that it lacks b.
    // An id that data names is held against the union, so one language that has it is enough. The
    // sets keep the complaints sorted and free of repeats.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> complaints;
        for (const auto& [address, ids] : m_languages)
            for (const std::string& id : m_known)
                if (!ids.contains(id))
                    complaints.push_back(address + ": lacks the text " + id);
        for (const auto& [place, id] : m_uses)
            if (!m_known.contains(id))
                complaints.push_back(place + ": no language has the text " + id);
        return complaints;
    }

private:
    void ReadLanguage(const std::string& address, const DataNode& texts) {
        // Creates the entry even when Texts is empty, so that a language without a single text is
        // still compared with the others.
        std::set<std::string>& ids = m_languages[address];
        for (const DataNode& text : texts.Items())
            if (const DataNode* id = text.Find(TextField))
                ids.insert(id->AsText());
        m_known.insert(ids.begin(), ids.end());
    }

    // Goes down through lists and maps to any depth; a scalar is neither and ends the descent.
    void FindUses(const DataNode& node, bool isDatabase) {
        if (node.IsList())
            for (const DataNode& item : node.Items())
                FindUses(item, isDatabase);
        if (!node.IsMap())
            return;
        for (const DataNode& entry : node.Entries()) {
            // A key counts by its ending for TextField, so "TitleTextId" does, but must match the
            // other names whole.
            const bool namesText = entry.Key().ends_with(TextField) ||
                                   std::ranges::count(ViewTextFields, entry.Key()) ||
                                   (isDatabase && std::ranges::count(DatabaseTextFields, entry.Key()));
            // An empty field names no text and is no complaint.
            if (namesText && entry.IsScalar() && !entry.AsText().empty())
                m_uses.emplace(entry.Origin(), entry.AsText());
            FindUses(entry, isDatabase);
        }
    }

    std::map<std::string, std::set<std::string>> m_languages; ///< The ids of each, by its address.
    std::set<std::string> m_known;
    std::set<std::pair<std::string, std::string>> m_uses; ///< The place, and the id written there.
};

} // namespace

std::vector<std::string> CheckTexts(const std::map<BundleId, BundleFiles>& bundles) {
    TextChecker checker;
    for (const auto& [id, files] : bundles)
        for (const auto& [address, bytes] : files)
            checker.Read(address, bytes);
    return checker.Complaints();
}

} // namespace Orvo::Bake
