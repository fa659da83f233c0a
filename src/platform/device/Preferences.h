// Small values kept between runs, outside the player's saved data. For the main thread.
//
// A change is seen at once, and reaches the disk on Save, which the app also calls as it ends, however it ends. A key
// holds one value of one type; asking for another type gives the fallback.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Remove(std::string_view key);
void Clear();

/// Writes the file when anything changed. Logs an error and returns false when it could not be replaced, or was left
/// alone because it could not be read whole.
bool Save();
/// Forgets unsaved changes, as a restart would.
void Reload();

} // namespace Platform::Preferences
