// The texts of one language. The bake makes each from the files of data/texts/LANGUAGE/.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Asset.h"

#include <vector>

namespace Orvo::Velmora {

struct LocalizedTextData {
    ObjectId TextId;
    std::string Value;
};

/// Other wordings, on one platform, for texts that the language already has.
class PlatformLocalizationData final : public DataAsset {
public:
    enum class LocalizedPlatform { IOS, Android, MacOS, tvOS, PC };

    LocalizedPlatform Platform = LocalizedPlatform::IOS;
    std::vector<LocalizedTextData> Texts;
};

class LocalizationData final : public DataAsset {
public:
    ObjectId LanguageId;
    std::vector<LocalizedTextData> Texts; ///< No two have the same id.
    std::vector<Asset<PlatformLocalizationData>> PlatformTexts;
};

} // namespace Orvo::Velmora
