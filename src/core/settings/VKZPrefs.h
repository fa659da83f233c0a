// The few values that the game keeps outside the player data, so that they can be read before it is loaded. A change
// is seen at once, and reaches the disk on Save or as the program ends. A missing key reads as false, 0 or empty.
#pragma once

#include "core/foundation/ObjectId.h"

namespace Orvo::VKZ::VKZPrefs {

inline constexpr std::string_view GdprPermissionAskedId = "GDPR";
inline constexpr std::string_view GdprPermissionGrantedId = "GDPRConsent";
inline constexpr std::string_view BenchmarkQualitySettingsId = "BenchmarkQualitySettings";

bool GdprPermissionAsked();
void SetGdprPermissionAsked(bool asked);
bool GdprPermissionGranted();
void SetGdprPermissionGranted(bool granted);
/// The quality level that the benchmark chose.
ObjectId BenchmarkQualitySettings();
void SetBenchmarkQualitySettings(ObjectId level);

/// A flag is an integer, and true when above 0.
bool GetBool(std::string_view prefId);
void SetBool(std::string_view prefId, bool value);
int GetInt(std::string_view prefId);
void SetInt(std::string_view prefId, int value);
std::string GetString(std::string_view prefId);
void SetString(std::string_view prefId, std::string_view value);
/// An id is kept as its name. The result is never null.
ObjectId GetObjectId(std::string_view prefId);
void SetObjectId(std::string_view prefId, ObjectId value);

bool HasKey(std::string_view prefId);
void Save();

} // namespace Orvo::VKZ::VKZPrefs
