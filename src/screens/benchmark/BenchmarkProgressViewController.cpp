/*
 * Drives the benchmark screen from events. OnInit subscribes to the benchmark system, each level's
 * start changes the text, and the end of the run swaps the spinner for the confirm button. The
 * state action owns the view's object: it creates and initialises it on entry, finishes when the
 * button is clicked, and takes the view down on exit.
 */
#include "screens/benchmark/BenchmarkProgressViewController.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "screens/common/ScreenText.h"
#include "visuals/quality/BenchmarkSystem.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::VKZ {

REFLECT(BenchmarkProgressViewController, ViewController) {
    FIELD(BenchmarkDefaultTextId);
    FIELD(BenchmarkStartTextId);
    FIELD(BenchmarkCompleteTextId);
    FIELD(TextField);
    FIELD(Spinner);
    FIELD(ConfirmButton);
}

REFLECT(ShowBenchmarkProgressFsmAction, FsmAction) {
    FIELD(View);
    FIELD(ConfirmEvent);
}

BenchmarkProgressViewController::BenchmarkProgressViewController() {
    DestroyOnHidden = true;
    TransitionsBlockInput = true;
}

void BenchmarkProgressViewController::OnInit() {
    ViewController::OnInit();
    Spinner->SetActive(true);
    ConfirmButton->SetActive(false);
    // The system may be absent; the default text then stays, as nothing is subscribed.
    if (const Ref<BenchmarkSystem> benchmark = BenchmarkSystem::Instance()) {
        benchmark->OnBenchmarkQualityStart.Add(this, &BenchmarkProgressViewController::OnBenchmarkQualityStart);
        benchmark->OnBenchmarkEnd.Add(this, &BenchmarkProgressViewController::OnBenchmarkEnd);
    }
    TextField->SetText(LocalizedOrPlaceholder(BenchmarkDefaultTextId));
}

void BenchmarkProgressViewController::OnUnInit() {
    // Removes the same pairs that OnInit added, before the base class takes the view down.
    if (const Ref<BenchmarkSystem> benchmark = BenchmarkSystem::Instance()) {
        benchmark->OnBenchmarkQualityStart.Remove(this, &BenchmarkProgressViewController::OnBenchmarkQualityStart);
        benchmark->OnBenchmarkEnd.Remove(this, &BenchmarkProgressViewController::OnBenchmarkEnd);
    }
    ViewController::OnUnInit();
}

void BenchmarkProgressViewController::OnBenchmarkQualityStart(const Asset<DBQualitySettings>& level) {
    // The level's name is localized first and then put into the localized sentence.
    TextField->SetText(FormatLocalized(BenchmarkStartTextId, LocalizedOrPlaceholder(level->NameId)));
}

void BenchmarkProgressViewController::OnBenchmarkEnd() {
    const Ref<QualitySystem> quality = QualitySystem::Instance();
    // The level is read from the quality system as it stands when the run ends. The results below
    // serve only the log and do not decide it.
    const Asset<DBQualitySettings> chosen = quality ? quality->CurrentQualitySettings() : nullptr;
    if (const Ref<BenchmarkSystem> benchmark = BenchmarkSystem::Instance()) {
        for (const BenchmarkSystem::BenchmarkResult& result : benchmark->Results.Results)
            if (result.Statistics.Valid)
                Log::Info("The benchmark measured {}: {} frames a second, {} to {}",
                          result.QualitySettings->Id.GetName(), result.Statistics.Average, result.Statistics.Min,
                          result.Statistics.Max);
    }
    Log::Info("The benchmark chose the level {}", chosen ? chosen->Id.GetName() : "none");
    // Without a chosen level the sentence is still shown, with an empty name in it.
    TextField->SetText(
        FormatLocalized(BenchmarkCompleteTextId, chosen ? LocalizedOrPlaceholder(chosen->NameId) : std::string()));
    Spinner->SetActive(false);
    ConfirmButton->SetActive(true);
    if (const Ref<UI::Button> button = ConfirmButton->GetComponent<UI::Button>())
        button->Select(); // so that a key or a pad's button confirms too
}

void ShowBenchmarkProgressFsmAction::OnEnter() {
    m_instance = View->Instantiate(Owner());
    const Ref<BenchmarkProgressViewController> view =
        m_instance->GetComponentInChildren<BenchmarkProgressViewController>(true);
    // The null means that no view manager takes charge of the view, so this action has to pair
    // Init with the Uninit in OnExit.
    view->Init(nullptr);
    // OnInit has hidden the button's object, so there is nothing to click until OnBenchmarkEnd
    // shows it.
    if (const Ref<UI::Button> button = view->ConfirmButton->GetComponent<UI::Button>())
        button->Clicked.Add(this, [this] { Finish(ConfirmEvent); });
}

void ShowBenchmarkProgressFsmAction::OnExit() {
    if (m_instance) {
        // Uninit has to come before Destroy, so that the view can drop its subscriptions while it
        // still exists.
        if (const Ref<BenchmarkProgressViewController> view =
                m_instance->GetComponentInChildren<BenchmarkProgressViewController>(true))
            view->Uninit();
        Destroy(m_instance);
    }
}

} // namespace Orvo::VKZ
