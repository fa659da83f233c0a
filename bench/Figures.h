// What the measurements read of the process itself.
#pragma once

namespace Orvo::VKZ {

/// Of all its threads since it started.
double ProcessCpuSeconds();
/// Of the calling thread alone.
double ThreadCpuSeconds();
/// The most memory that it has held at once, in MiB.
double PeakResidentMib();
/// Of the wall clock, since the program's static objects were made, before main.
double SecondsSinceProgramStart();
/// To a hundredth.
double Rounded(double value);

} // namespace Orvo::VKZ
