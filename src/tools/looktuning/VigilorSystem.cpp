/*
 * Links the relay's commands to the components that carry them out. A stored preference decides at
 * start whether there is a slave client at all; if so, OnFrame drains its session, and the
 * subscribed handlers run inside that call.
 */
#include "tools/looktuning/VigilorSystem.h"

#include "platform/device/Log.h"
#include "platform/device/Preferences.h"
#include "tools/looktuning/LookSettingsControllers.h"
#include "tools/looktuning/SubstituteShaderBehaviours.h"
#include "tools/looktuning/VigilorClients.h"

namespace Orvo::VKZ {

using namespace WebSockets;

REFLECT(VigilorSystem, BaseSystem<VigilorSystem>) {
    FIELD(ServerURL);
    FIELD(m_SubstitutionBehaviour);
    FIELD(m_SubstituteShaderInPostBehaviour);
    FIELD(ColorGradingVigilorController);
    FIELD(MotionBlurVigilorController);
}

// Defaulted here, where VigilorSlave is a complete type, as the unique_ptr needs to delete it.
VigilorSystem::VigilorSystem() = default;
VigilorSystem::~VigilorSystem() = default;

void VigilorSystem::OnStart() {
    const std::string relay = Preferences::GetString(RelayPreference);
    if (relay.empty()) {
        // No slave is made on this path, which is why OnFrame and OnDestroy check m_slave.
        DestroyComponent();
        return;
    }
    ServerURL = relay;
    StartSlave(relay);
}

void VigilorSystem::StartSlave(const std::string& url) {
    m_slave = std::make_unique<VigilorSlave>();
    // The handlers are components of this object: they go with it, and the slave with them.
    m_slave->OnSubstituteShader.Subscribe(this, [this](const SubstituteShaderForAssetRequest* command) {
        // The command is null when the message's class does not fit its type, since RaiseAs passes
        // on the result of a dynamic_cast.
        if (command && m_SubstitutionBehaviour)
            m_SubstitutionBehaviour->StartSubstitution(*command);
    });
    m_slave->OnPostFxSubstituteShader.Subscribe(this, [this](const SubstituteShaderRequest* command) {
        if (command && m_SubstituteShaderInPostBehaviour)
            m_SubstituteShaderInPostBehaviour->StartSubstitution(*command);
    });
    m_slave->OnSetColorGradingSettings.Subscribe(this, [this](const SetColorGradingSettingsRequest* command) {
        if (command && ColorGradingVigilorController)
            ColorGradingVigilorController->Handle(*command);
    });
    m_slave->OnSetMotionBlurSettings.Subscribe(this, [this](const SetMotionBlurSettingsRequest* command) {
        if (command && MotionBlurVigilorController)
            MotionBlurVigilorController->Handle(*command);
    });
    const std::string host = url.substr(url.find("://") == std::string::npos ? 0 : url.find("://") + 3);
    // Set before the session starts, so the host is in place before a command can begin a
    // download.
    for (const Ref<ShaderSubstitution> behaviour :
         {Ref<ShaderSubstitution>(m_SubstitutionBehaviour), Ref<ShaderSubstitution>(m_SubstituteShaderInPostBehaviour)})
        if (behaviour && behaviour->AssetBundleDownloader)
            behaviour->AssetBundleDownloader->AllowedHost = host.substr(0, host.find_first_of(":/"));
    Log::Info("Look tuning: connecting to {0} as {1}", url, m_slave->GetPeerId());
    m_slave->StartSession(url);
}

void VigilorSystem::OnFrame() {
    if (m_slave)
        m_slave->Update();
}

void VigilorSystem::OnDestroy() {
    // Disposed explicitly, because this path runs the client's end and cleanup hooks, which its
    // destructor does not.
    if (m_slave)
        m_slave->Dispose();
    m_slave = nullptr;
    BaseSystem::OnDestroy();
}

} // namespace Orvo::VKZ
