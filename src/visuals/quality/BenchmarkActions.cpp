// The action with which the boot graph measures the device.
#include "platform/fsm/FsmAction.h"
#include "visuals/quality/BenchmarkSystem.h"

namespace Orvo::Velmora {

/// Finishes when the run ends, also when another had started it before.
class BenchmarkFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const Ref<BenchmarkSystem> system = BenchmarkSystem::Instance();
        if (!system) { // A graph must not hang on a missing system.
            Log::Error("BenchmarkFsmAction, there is no BenchmarkSystem");
            Finish();
            return;
        }
        system->OnBenchmarkEnd.Add(this, &BenchmarkFsmAction::OnBenchmarkEnd);
        system->Benchmark(BenchmarkData);
    }

    void OnExit() override {
        if (const Ref<BenchmarkSystem> system = BenchmarkSystem::Instance())
            system->OnBenchmarkEnd.Remove(this, &BenchmarkFsmAction::OnBenchmarkEnd);
    }

    Asset<Velmora::BenchmarkData> BenchmarkData;

private:
    void OnBenchmarkEnd() {
        if (const Ref<BenchmarkSystem> system = BenchmarkSystem::Instance())
            system->OnBenchmarkEnd.Remove(this, &BenchmarkFsmAction::OnBenchmarkEnd);
        Finish();
    }
};

REFLECT(BenchmarkFsmAction, FsmAction) {
    FIELD(BenchmarkData);
}

} // namespace Orvo::Velmora
