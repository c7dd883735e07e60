#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <algorithm>
#include <utility>

namespace tutorial_logic::ui::scripts {
namespace {

struct Registry {
    std::vector<Row> rows;
    Performer* performer = nullptr;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void setRows(std::vector<Row> rows) {
    registry().rows = std::move(rows);
}

const Row* find(api::GlobalStepType global, api::GameplayType variant, uint32_t local) {
    const std::vector<Row>& rows = registry().rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
        return row.global == global && row.local == local && (!row.variant || *row.variant == variant);
    });
    return found == rows.end() ? nullptr : &*found;
}

void setPerformer(Performer* performer) {
    registry().performer = performer;
}

bool hasScript(api::GlobalStepType global) {
    constexpr api::GlobalStepType kLastBaseLesson = 8;
    constexpr api::GlobalStepType kFirstHint = 14;
    constexpr api::GlobalStepType kLastHint = 19;
    constexpr api::GlobalStepType kFirstMini = 21;
    constexpr api::GlobalStepType kLastMini = 26;
    const auto warBaseMini = api::miniTutorialGlobalStep(int(api::MiniTutorialType::WarBase));
    return (global >= 0 && global <= kLastBaseLesson) || (global >= kFirstHint && global <= kLastHint) ||
           (global >= kFirstMini && global <= kLastMini && global != warBaseMini);
}

bool run(const steps::StepInfo& step, api::GameplayType variant) {
    const Row* row = find(step.global, variant, step.local);
    if (!row)
        return hasScript(step.global);
    return perform(row->operations);
}

bool perform(std::span<const Operation> operations) {
    Performer* performer = registry().performer;
    if (!performer)
        return false;
    return std::all_of(operations.begin(), operations.end(),
                       [performer](const Operation& operation) { return performer->perform(operation); });
}

} // namespace tutorial_logic::ui::scripts
