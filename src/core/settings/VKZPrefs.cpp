/*
 * Reads and writes preferences in layers: the named settings use the flag and id helpers, which
 * turn their values into an integer or a text and pass them on to Preferences. No setter calls
 * Save, so a caller that needs its change on disk at once has to call it afterwards.
 */
#include "core/settings/VKZPrefs.h"

#include "platform/device/Preferences.h"

namespace Orvo::VKZ::VKZPrefs {

bool GdprPermissionAsked() {
    return GetBool(GdprPermissionAskedId);
}

void SetGdprPermissionAsked(bool asked) {
    SetBool(GdprPermissionAskedId, asked);
}

bool GdprPermissionGranted() {
    return GetBool(GdprPermissionGrantedId);
}

void SetGdprPermissionGranted(bool granted) {
    SetBool(GdprPermissionGrantedId, granted);
}

ObjectId BenchmarkQualitySettings() {
    return GetObjectId(BenchmarkQualitySettingsId);
}

void SetBenchmarkQualitySettings(ObjectId level) {
    SetObjectId(BenchmarkQualitySettingsId, level);
}

bool GetBool(std::string_view prefId) {
    // SetBool writes only 1 or 0, but any integer may be stored under the key: 2 reads as true, -1
    // as false.
    return GetInt(prefId) > 0;
}

void SetBool(std::string_view prefId, bool value) {
    SetInt(prefId, value ? 1 : 0);
}

int GetInt(std::string_view prefId) {
    return Preferences::GetInt(prefId);
}

void SetInt(std::string_view prefId, int value) {
    Preferences::SetInt(prefId, value);
}

std::string GetString(std::string_view prefId) {
    return Preferences::GetString(prefId);
}

void SetString(std::string_view prefId, std::string_view value) {
    Preferences::SetString(prefId, value);
}

ObjectId GetObjectId(std::string_view prefId) {
    return ObjectId(GetString(prefId));
}

void SetObjectId(std::string_view prefId, ObjectId value) {
    SetString(prefId, value.GetName());
}

bool HasKey(std::string_view prefId) {
    return Preferences::HasKey(prefId);
}

void Save() {
    Preferences::Save();
}

} // namespace Orvo::VKZ::VKZPrefs
