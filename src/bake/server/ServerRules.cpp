// The backend stand-in's rules go with the content as they are written: data/server/ becomes content/server/,
// which the server reads when it starts. They are no game asset, so no bundle holds them. Beside them goes what the
// server must know of the game's own data: the circuits (bake/circuit) and the riders, which are made from it, so
// that a rider is still one row of the database.
#include "bake/driver/Generator.h"
#include "core/Namespaces.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::Bake {
namespace {

constexpr const char* ServerFiles = "server/**";
constexpr const char* RidersFile = "database/riders.yaml";

/// {"riders": [id, ...]}: every row of the riders' table, which all have the base Driver, by its id.
void WriteRiders(Job& job) {
    const DataNode file = DataNode::ParseYaml(job.Read(RidersFile), RidersFile);
    DataNode riders = DataNode::List();
    if (const DataNode* assets = file.Find("assets"))
        for (const DataNode& row : assets->Entries())
            if (const DataNode* base = row.IsMap() ? row.Find("base") : nullptr; base && base->AsText() == "Driver")
                if (const DataNode* id = row.Find("Id"))
                    riders.Append(id->AsText());
    job.Write("server/career/riders.json",
              DataNode::Map({{"_", "Made by the build from database/riders.yaml: the riders that an unlock may name."},
                             {"riders", riders}})
                  .ToJson());
}

const Generator ServerRiders({.Name = "server-riders", .Sources = {"bake/server"}, .Plan = [](JobList& jobs) {
                                  jobs.Add("riders", WriteRiders);
                              }});

const Generator
    ServerRules({.Name = "server", .RunsIn = Stage::Pack, .Descriptions = {ServerFiles}, .Plan = [](JobList& jobs) {
                     jobs.AddForEach(ServerFiles, [](Job& job) { job.Write(job.Name(), job.Read(job.Name())); });
                 }});

} // namespace
} // namespace Orvo::Bake
