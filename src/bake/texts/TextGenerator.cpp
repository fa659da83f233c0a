// Joins the files of data/texts/LANGUAGE/, each a map from id to text, and the circuits' names into the one
// LocalizationData that the game loads for the language: texts/LANGUAGE.
#include "bake/circuit/race/Records.h"
#include "bake/driver/Generator.h"

#include <set>

namespace Orvo::Bake {
namespace {

constexpr const char* TextFiles = "texts/*/*.yaml";

void BakeLanguage(Job& job) {
    std::map<std::string, std::string> texts;
    for (const std::string& address : job.List(job.Name() + "/*.yaml")) {
        const DataNode file = DataNode::ParseYaml(job.Read(address), address);
        for (const DataNode& entry : file.Entries())
            if (!texts.emplace(entry.Key(), entry.AsText()).second)
                entry.Fail("another file of this language has a text with this id");
    }
    // Added last, so that a language can translate them.
    for (const std::string& address : job.List(CircuitFiles))
        for (const auto& text : CircuitTexts(CircuitDescription::Parse(job.Read(address), address)))
            texts.insert(text);

    DataNode list = DataNode::List();
    for (const auto& [id, value] : texts)
        list.Append(DataNode::Map({{"TextId", id}, {"Value", value}}));
    job.Write(job.Name() + ".yaml",
              DataNode::Map({{"class", "LocalizationData"}, {"LanguageId", job.Stem()}, {"Texts", list}}).ToYaml());
}

void PlanLanguages(JobList& jobs) {
    std::set<std::string> folders;
    for (const std::string& address : jobs.Tree().List(TextFiles))
        folders.insert(address.substr(0, address.rfind('/')));
    for (const std::string& folder : folders)
        jobs.Add(folder, BakeLanguage);
}

const Generator Texts({
    .Name = "text",
    .Sources = {"bake/texts", "bake/circuit/race/Records"},
    .Descriptions = {TextFiles},
    .Plan = PlanLanguages,
});

} // namespace
} // namespace Orvo::Bake
