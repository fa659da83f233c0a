// A rule decides when a race is over. The game mode initialises those on its rules root after the data providers, and
// ends the race when the first one reports.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class IRaceRule {
public:
    using OnRuleVerified = Handler<void(IRaceRule&)>;

    virtual ~IRaceRule() = default;

    virtual void Init() = 0;
    virtual void Uninit() = 0;
    virtual void Reset() = 0;
    virtual void Register(OnRuleVerified callback) = 0;
    virtual void Unregister(const OnRuleVerified& callback) = 0;
};

class BaseRaceRule : public Component, public IRaceRule {
public:
    void Reset() override;
    void Register(OnRuleVerified callback) override { RuleVerifiedEvent.Add(std::move(callback)); }
    void Unregister(const OnRuleVerified& callback) override { RuleVerifiedEvent.Remove(callback); }

    bool IsVerified() const { return isVerified; }

protected:
    /// Reports at most once until the rule is reset.
    void Verified();
    virtual void OnReset() {}

private:
    Signal<IRaceRule&> RuleVerifiedEvent;
    bool isVerified = false;
};

} // namespace Orvo::Velmora
