// The backend stand-in's rules go with the content as they are written: data/server/ becomes content/server/,
// which the server reads when it starts. They are no game asset, so no bundle holds them.
#include "bake/driver/Generator.h"

namespace Orvo::Bake {
namespace {

constexpr const char* ServerFiles = "server/**";

const Generator
    ServerRules({.Name = "server", .RunsIn = Stage::Pack, .Descriptions = {ServerFiles}, .Plan = [](JobList& jobs) {
                     jobs.AddForEach(ServerFiles, [](Job& job) { job.Write(job.Name(), job.Read(job.Name())); });
                 }});

} // namespace
} // namespace Orvo::Bake
