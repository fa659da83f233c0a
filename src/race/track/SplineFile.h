// The ".spline" file: every field of a Spline in binary, little-endian. The asset store loads it by its extension.
#pragma once

#include "race/track/Spline.h"

namespace Orvo::Velmora {

std::string EncodeSpline(const Spline& spline);
/// Throws DataError for a damaged file.
Asset<Spline> DecodeSpline(std::string_view bytes, const std::string& path);

} // namespace Orvo::Velmora
