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

bool run(const steps::StepInfo& step, api::GameplayType variant) {
    const Row* row = find(step.global, variant, step.local);
    Performer* performer = registry().performer;
    if (!row || !performer)
        return false;
    return std::all_of(row->operations.begin(), row->operations.end(),
                       [performer](const Operation& operation) { return performer->perform(operation); });
}

} // namespace tutorial_logic::ui::scripts
