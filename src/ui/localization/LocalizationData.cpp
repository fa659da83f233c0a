/*
 * Lists the fields of the text assets for reflection; a field added to one of these types needs
 * its own line here to be reflected.
 */
#include "ui/localization/LocalizationData.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT_ENUM(PlatformLocalizationData::LocalizedPlatform, IOS, Android, MacOS, tvOS, PC);

REFLECT(LocalizedTextData) {
    FIELD(TextId);
    FIELD(Value);
}

REFLECT(PlatformLocalizationData, DataAsset) {
    FIELD(Platform);
    FIELD(Texts);
}

REFLECT(LocalizationData, DataAsset) {
    FIELD(LanguageId);
    FIELD(Texts);
    FIELD(PlatformTexts);
}

} // namespace Orvo::Velmora
