// How deeply JSON from outside the game may nest. Copying a parsed value or writing it out recurses once a level, so
// a reader of an answer, a frame or a stored file asks this before it parses, and takes text that nests deeper as
// not readable.
#pragma once

#include <string_view>

namespace Platform {

/// Levels of arrays and objects, the outermost one counted: far more than any answer of the services holds.
constexpr int MaxJsonDepth = 64;

/// Whether the text opens more than MaxJsonDepth levels at once. The text need not be JSON.
bool NestsTooDeeply(std::string_view text);

} // namespace Platform
