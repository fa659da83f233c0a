/*
 * Implements the profile changes that need more than a plain setter, and names the fields that are
 * saved. Changes to time attacks and tutorials report themselves through OnChanged; setting the
 * avatar does not.
 */
#include "career/profile/DriverProfile.h"

#include "core/serialization/SavedClass.h"
#include "platform/graphics/Texture.h"

#include <algorithm>

namespace Orvo::VKZ {

SAVED_CLASS(DriverProfile, "Orvo.VKZ.DriverProfile", DataContainer) {
    // The names in quotes differ from the members' and must stay as they are, or earlier saves
    // would no longer match.
    SAVED_AS("<CompletedTutorials>k__BackingField", CompletedTutorials);
    SAVED_AS("<TimeAttackState>k__BackingField", TimeAttackState);
    SAVED(_SelectedDriverId);
    SAVED(_SelectedRosterId);
}

void DriverProfile::Initialize() {
    // An existing state is kept, so this may be called before every use.
    if (!TimeAttackState)
        TimeAttackState = std::make_shared<TimeAttackData>();
}

// Appends without looking for an earlier record of the track; the controller looks first and
// changes that one in place.
void DriverProfile::AddTimeAttackRecord(const TimeAttackData::TimeAttackRecord& record) {
    Initialize();
    TimeAttackState->Records.push_back(record);
    OnChanged();
}

void DriverProfile::AddTimeAttackTrophy(const TimeAttackData::TimeAttackTrophyData& trophy) {
    Initialize();
    TimeAttackState->Trophies.push_back(trophy);
    OnChanged();
}

bool DriverProfile::HasCompletedTutorial(ObjectId id) const {
    return id.IsInvalid() || std::ranges::find(CompletedTutorials, id) != CompletedTutorials.end();
}

void DriverProfile::SetCompletedTutorial(ObjectId id) {
    // Also true for an invalid id, so neither such an id nor a duplicate enters the list.
    if (HasCompletedTutorial(id))
        return;
    CompletedTutorials.push_back(id);
    OnChanged();
}

void DriverProfile::ClearCompletedTutorial() {
    Update(CompletedTutorials, {});
}

void DriverProfile::SetAvatarTexture(Asset<Texture> texture) {
    // A null texture clears only the cache: the pixels stay, and the next GetAvatarTexture builds
    // the picture from them again.
    if (texture) {
        AvatarTextureWidth = texture->Width();
        AvatarTextureHeight = texture->Height();
        AvatarTextureBytes.assign(texture->Bytes().begin(), texture->Bytes().end());
    }
    cachedAvatarTexture = std::move(texture);
}

Asset<Texture> DriverProfile::GetAvatarTexture() {
    if (!cachedAvatarTexture && !AvatarTextureBytes.empty()) {
        const auto texture = MakeAsset<Texture>(AvatarTextureWidth, AvatarTextureHeight, TextureFormat::Rgba8);
        // The copy below writes as many bytes as the source holds, so a larger source would run
        // past the texture's end.
        if (texture->Bytes().size() != AvatarTextureBytes.size())
            throw std::length_error("The avatar's pixels do not match its size");
        std::ranges::copy(AvatarTextureBytes, texture->EditBytes().begin());
        cachedAvatarTexture = texture;
    }
    return cachedAvatarTexture;
}

} // namespace Orvo::VKZ
