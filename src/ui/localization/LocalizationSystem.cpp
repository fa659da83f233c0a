/*
 * Loads one language at a time and answers text lookups from a cache copied out of the loaded
 * asset. SetLanguage stores a request, and a single coroutine works until no request is pending. A
 * load that succeeds releases the old locale, rebuilds the cache and rewrites the registered
 * labels; one that fails leaves the old language in place.
 */
#include "ui/localization/LocalizationSystem.h"

#include "content/labels/AddressablesSystem.h"
#include "platform/device/Application.h"

namespace Orvo::Velmora {
namespace {

using LocalizedPlatform = PlatformLocalizationData::LocalizedPlatform;

LocalizedPlatform RunningPlatform() {
    switch (Application::Kind()) {
    case PlatformKind::Android: return LocalizedPlatform::Android;
    case PlatformKind::IOS: return LocalizedPlatform::IOS;
    case PlatformKind::Desktop: break;
    }
    return LocalizedPlatform::PC;
}

void Unload(const AssetReference& reference) {
    if (const Ref<AddressablesSystem> content = AddressablesSystem::Instance())
        content->AssetLoader().Unload(reference);
}

} // namespace

REFLECT(LocaleData) {
    FIELD(LanguageId);
    FIELD(AssetReference);
}

REFLECT(LocalizationSystem, BaseSystem<LocalizationSystem>) {
    FIELD(ListData);
}

std::string LocalizationSystem::TextOrPlaceholder(ObjectId id) {
    std::string text;
    return Instance() && Instance()->GetTextById(id, text) ? text : "@" + id.ToString();
}

Step<> LocalizationSystem::Uninit() {
    ReleaseLocale();
    co_await NextFrame();
}

// The pointer leads into ListData, so it holds only until that list changes.
const LocaleData* LocalizationSystem::FindLocale(ObjectId languageId) const {
    const auto found = std::ranges::find(ListData, languageId, &LocaleData::LanguageId);
    return found == ListData.end() ? nullptr : &*found;
}

void LocalizationSystem::Add(LocaleData inNewLocaleData) {
    if (!FindLocale(inNewLocaleData.LanguageId))
        ListData.push_back(std::move(inNewLocaleData));
}

void LocalizationSystem::SetLanguage(ObjectId inLanguageId, Asset<UI::Font> font) {
    const LocaleData* locale = FindLocale(inLanguageId);
    if (!locale)
        return;
    // A copy, since ListData may be cleared or extended while the load runs. If B and then C are
    // requested while A loads, C overwrites B here: A is finished and shown, then C is loaded, and
    // B never is.
    PendingLocalizationData = *locale;
    PendingFont = std::move(font);
    if (!IsLoading())
        LocalizationCoroutine = StartStep(LoadPendingLanguages());
}

Step<> LocalizationSystem::LoadPendingLanguages() {
    // Each request is taken out of its slot before the wait. A request made during the load
    // therefore fills the slot again and gets another pass, and an empty slot ends the loop.
    while (const std::optional<LocaleData> locale = std::exchange(PendingLocalizationData, std::nullopt))
        co_await LoadLanguage(*locale, std::exchange(PendingFont, nullptr));
}

Step<> LocalizationSystem::LoadLanguage(LocaleData locale, Asset<UI::Font> font) {
    // Shared with the callback, which may come after this step was stopped.
    const auto loaded = std::make_shared<std::optional<Asset<Velmora::LocalizationData>>>();
    const auto onLoaded = [loaded](const AssetReference& reference) {
        *loaded = reference.GetAsset<Velmora::LocalizationData>();
    };
    const Ref<AddressablesSystem> content = AddressablesSystem::Instance();
    const bool isAccepted =
        content && content->AssetLoader().Load<Velmora::LocalizationData>(locale.AssetReference, {this, onLoaded});
    // An empty optional means that no answer has come yet, while a null asset inside it means that
    // the load ended without data. A refused request is not waited for.
    while (isAccepted && !loaded->has_value())
        co_await NextFrame();

    const Asset<Velmora::LocalizationData> data = loaded->value_or(nullptr);
    if (!data) {
        Log::Warning("LocalizationSystem::Unable to Load localization data for language {0}",
                     locale.LanguageId.GetName());
        // Only an accepted load has something to give back.
        if (isAccepted)
            Unload(locale.AssetReference);
        co_return;
    }
    // Comes after the new data has arrived, so the old texts serve until then, and before the
    // assignments below, because it clears the same members.
    ReleaseLocale();
    LanguageId = locale.LanguageId;
    LocalizationData = data;
    CurrentFont = std::move(font);
    CurrentLocaleData = std::move(locale);
    BuildTextsCache();
    RefreshLabels();
}

void LocalizationSystem::ReleaseLocale() {
    if (!CurrentLocaleData)
        return;
    // The references are dropped before the asset is unloaded. TextsCache stays, so lookups still
    // find the old texts.
    LocalizationData = nullptr;
    CurrentFont = nullptr;
    LanguageId = ObjectId::Invalid;
    Unload(CurrentLocaleData->AssetReference);
    CurrentLocaleData.reset();
}

void LocalizationSystem::BuildTextsCache() {
    TextsCache.clear();
    // On a duplicate id emplace keeps the first text, and the second is only logged.
    for (const LocalizedTextData& text : LocalizationData->Texts)
        if (!TextsCache.emplace(text.TextId, text.Value).second)
            Log::Error("Language {} has two texts for {}", LanguageId.GetName(), text.TextId.GetName());

    // Null entries are skipped, and the first asset for the running platform is used.
    const auto overrides = std::ranges::find_if(LocalizationData->PlatformTexts, [](const auto& texts) {
        return texts && texts->Platform == RunningPlatform();
    });
    if (overrides == LocalizationData->PlatformTexts.end())
        return;
    // Replaces known texts and adds none: with A and B in the language and A and C in the
    // platform's asset, A gets the new wording, B keeps its own and C stays unknown.
    for (const LocalizedTextData& text : (*overrides)->Texts)
        if (const auto known = TextsCache.find(text.TextId); known != TextsCache.end())
            known->second = text.Value;
}

void LocalizationSystem::RefreshLabels() {
    std::string text;
    // Walks a copy of the list, so that a label which registers or deregisters during SetText
    // cannot invalidate the loop.
    for (const Ref<ILocalizable>& label : std::vector(Localizables)) {
        // One without an id keeps the text that its author or its view gave it.
        if (label && !label->GetId().IsInvalid()) {
            GetTextById(label->GetId(), text);
            label->SetText(text);
        }
    }
}

bool LocalizationSystem::GetTextById(ObjectId Id, std::string& value) const {
    const auto found = TextsCache.find(Id);
    const bool isKnown = found != TextsCache.end();
    value = isKnown ? std::string_view(found->second) : std::string_view();
    return isKnown;
}

void LocalizationSystem::DeregisterLocalizable(Ref<ILocalizable> label) {
    if (const auto found = std::ranges::find(Localizables, label); found != Localizables.end())
        Localizables.erase(found);
}

} // namespace Orvo::Velmora
