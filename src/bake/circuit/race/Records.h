// The circuits' share of the database, of the texts and of the server's rules. Nothing else lists the circuits, so a
// new one is raced as soon as its file exists.
#pragma once

#include "bake/circuit/layout/Circuit.h"

namespace Orvo::Bake {

/// A file of assets: the rows of each circuit, their tables, and the modes' times for each circuit.
DataNode DescribeRecords(std::span<const Circuit> circuits);
/// The server's table of the circuits, as JSON: what a session on each may be started on, and its lap board.
std::string DescribeServerTracks(std::span<const Circuit> circuits);
/// The texts that a circuit's row refers to, with their ids.
std::vector<std::pair<std::string, std::string>> CircuitTexts(const CircuitDescription& description);

} // namespace Orvo::Bake
