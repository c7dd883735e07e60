#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSimulation.h"

#include <utility>

namespace single_arena::api {
namespace {

// The mode deletes itself once cancelled, so it is handed back exactly once.
class AsyncModeSimulation : public SingleArenaSimulation {
public:
    explicit AsyncModeSimulation(Battles battles) : mMode(new battle::api::AsyncMode(std::move(battles))) {}
    ~AsyncModeSimulation() override { cancel(); }
    AsyncModeSimulation(const AsyncModeSimulation&) = delete;
    AsyncModeSimulation& operator=(const AsyncModeSimulation&) = delete;

    void start(FinishCallback callback) override {
        if (mMode)
            mMode->start(std::move(callback));
    }
    void cancel() override {
        if (mMode)
            std::exchange(mMode, nullptr)->cancel();
    }

private:
    battle::api::AsyncMode* mMode;
};

} // namespace

std::unique_ptr<SingleArenaSimulation> SingleArenaSimulation::fight(Battles battles) {
    return std::make_unique<AsyncModeSimulation>(std::move(battles));
}

} // namespace single_arena::api
