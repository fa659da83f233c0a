// What the player sees while the first start measures the device: a spinning wheel and the level being tried, then the
// level that the run left in force and a button to go on. It follows the benchmark system's events.
#pragma once

#include "platform/fsm/FsmAction.h"
#include "ui/views/ViewController.h"

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {
class DBQualitySettings;
}

namespace Orvo::VKZ {

class BenchmarkProgressViewController final : public ViewController {
public:
    BenchmarkProgressViewController();

    ObjectId BenchmarkDefaultTextId;
    ObjectId BenchmarkStartTextId;    ///< "{0}" is the level's name.
    ObjectId BenchmarkCompleteTextId; ///< "{0}" is the name of the level chosen.
    Ref<UI::Label> TextField;
    Ref<SceneObject> Spinner;
    Ref<SceneObject> ConfirmButton;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void OnBenchmarkQualityStart(const Asset<DBQualitySettings>& level);
    void OnBenchmarkEnd();
};

/// Shows the view, outside any player's view manager, for as long as the state lasts; its button raises ConfirmEvent.
class ShowBenchmarkProgressFsmAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    Asset<Template> View;
    FsmEvent ConfirmEvent;

private:
    Ref<SceneObject> m_instance;
};

} // namespace Orvo::VKZ
