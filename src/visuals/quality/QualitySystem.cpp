/*
 * Chooses a quality level and passes it on, first to the render pipeline and then to the
 * registered controllers. Init detects the device, through the table or by a hardware score, and
 * applies the level that suits it. Later the settings event and the end of a travel bring in the
 * player's own level. These routes meet in InternalApplyQualitySetting, which also keeps the
 * current level. Controllers come and go with their scenes, so one that starts after the travel is
 * complete gets the level as it registers.
 */
#include "visuals/quality/QualitySystem.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/TravelSystem.h"
#include "platform/device/Application.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Hardware.h"
#include "platform/graphics/pipeline/PipelineSettings.h"

namespace Orvo::Velmora {

REFLECT(QualityController, Component) {}

REFLECT(EngineQualityLevel) {
    FIELD(Name);
    FIELD(Pipeline);
}

REFLECT(QualitySystem, BaseSystem<QualitySystem>) {
    FIELD(EngineQualityLevels);
    FIELD(QualitySettingsTable);
    FIELD(BindingTable);
    FIELD(DeviceInfoTable);
    FIELD(QualityScoreContributors);
    FIELD(m_NonHighQualitySettings);
    FIELD(m_HighQualitySettings);
    FIELD(settingVariable);
    FIELD(QualitySettingsChangedEvent);
    FIELD(OverrideActive);
    FIELD(BloomActive);
    FIELD(ColorGradingActive);
    FIELD(BlurActive);
    FIELD(AntiAliasActive);
    FIELD(FPSOverride);
    FIELD(OverrideResolutionScaleSettings);
    FIELD(OverrideVehicleReflectionSettings);
}

namespace {

std::string ScreenSizeText() {
    return fmt::format("{} x {}", Graphics::DisplaySize().x, Graphics::DisplaySize().y);
}

} // namespace

// The flag records that registration was attempted. OnDestroy tests it, so a component destroyed
// before it ever started does not ask to be removed and cause a warning.
void QualityController::OnStart() {
    m_started = true;
    if (const Ref<QualitySystem> system = QualitySystem::Instance())
        system->RegisterQualityController(this);
}

void QualityController::OnDestroy() {
    if (const Ref<QualitySystem> system = QualitySystem::Instance(); system && m_started)
        system->UnregisterQualityController(this);
}

// Starting values for the debug overrides. Init later copies the chosen level's resolution
// settings over the resolution part; the reflection part keeps what is set here or in the data.
QualitySystem::QualitySystem()
    : OverrideVehicleReflectionSettings{true, ReflectionTimeSlicing::NoTimeSlicing, ReflectionResolution::Medium} {
    OverrideResolutionScaleSettings.Filtering = FilterMode::Bilinear;
    OverrideResolutionScaleSettings.FixedResolutionScale = 1.0f;
}

// The subscription needs a travel system that already exists. Without one, OnTravelComplete is not
// called from here, and with it goes the forced pass that gives a new scene's controllers their
// level.
void QualitySystem::OnAwake() {
    if (const Ref<TravelSystem> travel = TravelSystem::Instance())
        travel->SubscribeToLoadComplete({this, &QualitySystem::OnTravelComplete});
    else
        Log::Error("QualitySystem, cannot register to TravelSystem");
}

// Takes back the event handler from Init and the travel handler from OnAwake, so that neither
// calls into a system that is gone.
void QualitySystem::OnDestroy() {
    GameEvent::Unregister(QualitySettingsChangedEvent, this, &QualitySystem::OnQualitySettingsChangedEvent);
    if (const Ref<TravelSystem> travel = TravelSystem::Instance())
        travel->UnsubscribeFromLoadComplete({this, &QualitySystem::OnTravelComplete});
    else if (!TravelSystem::IsDestroy()) // Going together, at a reboot or the end of the run, is as it should be.
        Log::Warning("QualitySystem, cannot unregister to TravelSystem");
    Singleton::OnDestroy();
}

Step<> QualitySystem::Init() {
    // "never sleep": a race that is watched, or a benchmark, gets no touches. (Memory is freed at each travel, so
    // there is no collector's time slice to set.)
    Application::SetScreenMaySleep(false);
    GameEvent::Register(QualitySettingsChangedEvent, this, &QualitySystem::OnQualitySettingsChangedEvent);
    // Until a travel ends with the settings loaded, the device's level holds. OnTravelComplete
    // clears this flag, so the stored level is fetched a single time for each Init.
    m_awaitsPlayersLevel = true;

    m_CurrentDeviceInfo = DetectCurrentDevice();
    Log::Info("QualitySystem Currentdevice {}", m_CurrentDeviceInfo->ToString());
    if (const Asset<DBQualitySettings> level = GetQualitySettingByDeviceInfo(m_CurrentDeviceInfo)) {
        Log::Info("QualitySystem CurrentQuality {}", level->EngineQualitySettingName);
        // The overrides are filled before the level is applied, because a controller may read them
        // during the next call if OverrideActive is set.
        InitOverrides(*level);
        ApplyQualitySetting(level);
    } else {
        Log::Error("QualitySystem has no quality level for this device");
    }
    co_await NextFrame();
}

// The GPU name and the display size are looked up together. The size is passed as ScreenSizeText
// writes it, so a change to that format changes the key that the table receives.
Asset<DBDeviceInfo> QualitySystem::TryDetectCurrentDevice() const {
    Asset<DBDeviceInfo> device =
        DeviceInfoTable->GetByGPUAndResolutionString(Hardware::Get().GpuName, ScreenSizeText());
    if (device)
        device->Match = DBDeviceInfo::MatchType::StringMatch;
    return device;
}

// A device that the table lacks gets a record made on the spot. Its Dynamic flag matters beyond
// this method: it makes GetQualitySettingByDeviceInfo pass over the binding table and use the
// score.
Asset<DBDeviceInfo> QualitySystem::DetectCurrentDevice() const {
    if (Asset<DBDeviceInfo> known = TryDetectCurrentDevice())
        return known;
    Log::Info("QualitySystem: Using dynamic device benchmark");
    auto device = MakeAsset<DBDeviceInfo>();
    device->GpuNameToken = Hardware::Get().GpuName;
    device->Dynamic = true;
    device->Score = GetSystemScore();
    device->Match = DBDeviceInfo::MatchType::Score;
    return device;
}

// A weighted sum: shares of 0.5 and 0.8 with weights 0.6 and 0.4 give 0.30 + 0.32 = 0.62. The
// clamp is needed because the weights may sum to more than 1. An empty list scores 0. Each term
// must have its contributor set, since it is used without a test.
float QualitySystem::GetSystemScore() const {
    float score = 0.0f;
    for (const ScoreContributorData& term : QualityScoreContributors)
        score += term.Contributor->GetScoreContribution() * term.Weight;
    return Math::Clamp01(score);
}

Asset<DBQualitySettings> QualitySystem::GetQualitySettingByDeviceInfo(const Asset<DBDeviceInfo>& device) const {
    // A binding counts just for a device from the table. A known device without a binding falls
    // through to its score, like an unknown one.
    if (Asset<DBQualitySettings> bound = BindingTable->GetByDeviceInfo(device); bound && !device->Dynamic)
        return bound;
    const Asset<DBQualitySettings> level = QualitySettingsTable->GetByScore(device->Score);
    const bool replaced = std::ranges::find(m_NonHighQualitySettings, level) != m_NonHighQualitySettings.end();
    return replaced ? m_HighQualitySettings : level;
}

void QualitySystem::InitOverrides(const DBQualitySettings& level) {
    OverrideResolutionScaleSettings.CopyFrom(level.ResolutionSettings);
}

// The force flag skips only the comparison with the current level; an empty level is refused
// either way. The new level is stored before anyone is told, so a controller that asks the system
// for the current level during SetQuality gets the new one.
void QualitySystem::InternalApplyQualitySetting(Asset<DBQualitySettings> level, bool forced) {
    if (!level || (!forced && level == m_CurrentQualitySetting))
        return;
    m_CurrentQualitySetting = level;
    ApplyEngineQualitySetting(level->EngineQualitySettingName);
    // The list must stay as it is during this loop. Removing an entry at or before index i would
    // move the next controller into a place already passed, and it would miss the level.
    for (size_t i = 0; i < m_Controllers.size(); ++i)
        m_Controllers[i]->SetQuality(*level);
}

// The name must match an entry exactly. If none matches, the pipeline keeps the settings it had,
// while the controllers still receive the new level.
void QualitySystem::ApplyEngineQualitySetting(std::string_view levelName) const {
    const auto found = std::ranges::find(EngineQualityLevels, levelName, &EngineQualityLevel::Name);
    if (found != EngineQualityLevels.end())
        Graphics::Get().SetSettings(found->Pipeline);
}

Asset<DBQualitySettings> QualitySystem::PlayersLevel() const {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    return settings ? QualitySettingsTable->GetItem(settings->GetValue(settingVariable)) : nullptr;
}

// Not forced, so an event that leaves the level as it was costs no work, and an empty result
// leaves the present level standing.
void QualitySystem::OnQualitySettingsChangedEvent() {
    ApplyQualitySetting(PlayersLevel());
}

Step<> QualitySystem::OnTravelComplete() {
    // Loading the settings raises no change event, so the stored level is fetched here, once.
    if (m_awaitsPlayersLevel && PlayerDataSystem::GetContainer<SettingsData>()) {
        m_awaitsPlayersLevel = false;
        // This only stores the level; the forced call below carries it out. If there is no stored
        // level, the one chosen for the device stays.
        if (Asset<DBQualitySettings> stored = PlayersLevel())
            SetCurrentQualitySettings(std::move(stored));
    }
    // Forced, because the new scene's controllers have not had the level yet.
    InternalApplyQualitySetting(m_CurrentQualitySetting, true);
    co_await NextFrame();
}

// A controller may be listed once. A second entry would make it receive each level twice.
void QualitySystem::RegisterQualityController(Ref<QualityController> controller) {
    if (std::ranges::find(m_Controllers, controller) != m_Controllers.end()) {
        Log::Error("Trying to Add an already registered quality controller {0}", controller->Owner().Name());
        return;
    }
    m_Controllers.push_back(controller);
    OnAddQualityController.Raise(controller);
    // A controller that starts while a travel is still running waits for the forced pass in
    // OnTravelComplete. One that starts afterwards has missed that pass, so it is given the level
    // here.
    const Ref<TravelSystem> travel = TravelSystem::Instance();
    if (travel && travel->IsTravelComplete() && m_CurrentQualitySetting)
        controller->SetQuality(*m_CurrentQualitySetting);
}

// The signal goes out only if something was really removed, so its listeners do not hear of
// controllers that were not in the list.
void QualitySystem::UnregisterQualityController(Ref<QualityController> controller) {
    if (std::erase(m_Controllers, controller) > 0)
        OnRemoveQualityController.Raise(controller);
    else
        Log::Warning("Trying to remove an unregistered quality controller {0}", controller->Owner().Name());
}

// Four terms get 0.25 each. With an empty list the loop body does not run, so there is no division
// by zero.
void QualitySystem::SetScoreContributorsEvenlyWeighted() {
    for (ScoreContributorData& term : QualityScoreContributors)
        term.Weight = 1.0f / static_cast<float>(QualityScoreContributors.size());
}

// Each term takes what it asks for from what is left of 1. Weights of 0.5, 0.4 and 0.3 become 0.5,
// 0.4 and 0.1, so the order of the list decides who loses. A sum below 1 is not raised.
void QualitySystem::BalanceScoreContributorsWeights() {
    float remainder = 1.0f;
    for (ScoreContributorData& term : QualityScoreContributors) {
        term.Weight = std::min(remainder, term.Weight);
        remainder -= term.Weight;
    }
}

std::string QualitySystem::GetSystemInfo() {
    constexpr float PointsPerInch = 96.0f;
    const Hardware& hardware = Hardware::Get();
    const PlatformKind kind = Application::Kind();
    const bool desktop = kind == PlatformKind::Desktop;

    std::string text = "<color=red>SYSTEM INFO</color>";
    const auto line = [&](std::string_view label, const auto& value) { text += fmt::format("\n{}{}", label, value); };
    line("[type]", desktop ? "Desktop" : "Handheld");
    line("[os version]", hardware.OperatingSystem);
    line("[system memory size]", hardware.SystemMemory);
    line("[graphic device name]", fmt::format("{} (version {})", hardware.GpuName, Graphics::Info().Version));
    line("[graphic memory size]", hardware.GraphicsMemory);
    line("[graphic max texSize]", Graphics::Info().MaxTextureSize);
    // The shader level and the three features are those of OpenGL ES 3.0, which is all that the platform asks for.
    line("[graphic shader level]", 30);
    line("[support compute shader]", "False");
    line("[processor count]", hardware.ProcessorCount);
    line("[processor type]", hardware.ProcessorType);
    line("[support 3d texture]", "True");
    line("[support shadow]", "True");
    line("[platform] ", desktop ? "Desktop" : kind == PlatformKind::Android ? "Android" : "IOS");
    line("[screen size] ", ScreenSizeText());
    // The density is derived, not measured: 2 pixels per point give 192.
    line("[screen pixel density dpi] ", PointsPerInch * Graphics::PixelsPerPoint());
    return text;
}

} // namespace Orvo::Velmora
