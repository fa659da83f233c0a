// What the measurements read of the process itself.
#pragma once

namespace Orvo::VKZ {

/// Of all its threads since it started.
double ProcessCpuSeconds();
/// Of the calling thread alone.
double ThreadCpuSeconds();
/// The most memory that it has held at once, in MiB.
double PeakResidentMib();
/// To a hundredth.
double Rounded(double value);

} // namespace Orvo::VKZ
