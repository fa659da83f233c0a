// Holds the texts of one language, and rewrites the enabled labels when another is loaded.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "platform/assets/AssetReference.h"
#include "ui/localization/LocalizationData.h"

#include <unordered_map>

namespace Platform::UI {
class Font;
}

namespace Orvo::Velmora {

class ILocalizable {
public:
    virtual ~ILocalizable() = default;

    virtual void SetText(std::string_view text) = 0;
    virtual ObjectId GetId() const = 0;
};

struct LocaleData {
    ObjectId LanguageId;
    Platform::AssetReference AssetReference; ///< Of its LocalizationData.
};

class LocalizationSystem final : public BaseSystem<LocalizationSystem> {
public:
    /// The text of an id, or for one that is missing a placeholder that names it. It needs no instance.
    static std::string TextOrPlaceholder(ObjectId id);

    Step<> Uninit() override;

    /// Takes some frames, and of the requests made meanwhile the last wins. An unlisted language is ignored.
    void SetLanguage(ObjectId inLanguageId, Asset<UI::Font> font = nullptr);
    /// Invalid while none is loaded.
    ObjectId Language() const { return LanguageId; }
    bool IsLoading() const { return LocalizationCoroutine.IsRunning(); }
    Asset<UI::Font> GetCurrentFont() const { return CurrentFont; }

    /// Empties `value` on a miss. It allocates nothing when `value` has held a text as long.
    bool GetTextById(ObjectId Id, std::string& value) const;

    void RegisterLocalizable(Ref<ILocalizable> label) { Localizables.push_back(label); }
    void DeregisterLocalizable(Ref<ILocalizable> label);

    /// Unless its language is listed already.
    void Add(LocaleData inNewLocaleData);
    void Clear() { ListData.clear(); }

    std::vector<LocaleData> ListData;

private:
    const LocaleData* FindLocale(ObjectId languageId) const;
    Step<> LoadPendingLanguages();
    Step<> LoadLanguage(LocaleData locale, Asset<UI::Font> font);
    void ReleaseLocale();
    void BuildTextsCache();
    void RefreshLabels();

    ObjectId LanguageId = ObjectId::Invalid;
    std::unordered_map<ObjectId, std::string> TextsCache; ///< Outlasts the release of its language.
    std::vector<Ref<ILocalizable>> Localizables;
    Asset<Velmora::LocalizationData> LocalizationData;
    Asset<UI::Font> CurrentFont;
    std::optional<LocaleData> CurrentLocaleData;
    StepHandle LocalizationCoroutine;
    std::optional<LocaleData> PendingLocalizationData;
    Asset<UI::Font> PendingFont;
};

} // namespace Orvo::Velmora
