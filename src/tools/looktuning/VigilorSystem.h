// The look-tuning tool's place in the systems scene. In a player's game it removes itself as it starts, and nothing
// of the tool runs. A developer keeps it by storing the relay's address in the preference "LookTuningRelay": the
// system then connects a slave client to that relay, serves the master's commands with its handlers, and drains the
// session once a frame.
#pragma once

#include "core/foundation/BaseSystem.h"

namespace Orvo::Velmora {
class ColorGradingVigilorController;
class MotionBlurVigilorController;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class SubstituteShaderBehaviour;
class SubstituteShaderPostBehaviour;
class VigilorSlave;

class VigilorSystem final : public BaseSystem<VigilorSystem> {
public:
    static constexpr std::string_view RelayPreference = "LookTuningRelay";

    VigilorSystem();
    ~VigilorSystem() override;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The slave while the tool is kept; none otherwise.
    VigilorSlave* Slave() const { return m_slave.get(); }

    std::string ServerURL = "wss://looktuning.vkz.invalid/ws";
    Ref<SubstituteShaderBehaviour> m_SubstitutionBehaviour;
    Ref<SubstituteShaderPostBehaviour> m_SubstituteShaderInPostBehaviour;
    Ref<Velmora::ColorGradingVigilorController> ColorGradingVigilorController;
    Ref<Velmora::MotionBlurVigilorController> MotionBlurVigilorController;

private:
    void StartSlave(const std::string& url);

    std::unique_ptr<VigilorSlave> m_slave;
};

} // namespace Orvo::VKZ
