#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tutorial_logic::ui::scripts {
namespace {

struct Registry {
    std::vector<Row> rows;
    std::map<std::string, Lookup, std::less<>> lookups;
    std::map<std::string, Action, std::less<>> actions;
    Performer* performer = nullptr;
};

template <class Function>
void setNamed(std::map<std::string, Function, std::less<>>& named, std::string name, Function function) {
    if (function)
        named[std::move(name)] = std::move(function);
    else
        named.erase(name);
}

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void setRows(std::vector<Row> rows) {
    registry().rows = std::move(rows);
}

void addRows(std::vector<Row> rows) {
    std::vector<Row>& all = registry().rows;
    all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

std::span<const Row> getRows() {
    return registry().rows;
}

const Row* find(api::GlobalStepType global, api::GameplayType variant, uint32_t local) {
    const std::vector<Row>& rows = registry().rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
        return row.global == global && row.local == local && (!row.variant || *row.variant == variant);
    });
    return found == rows.end() ? nullptr : &*found;
}

void setLookup(std::string name, Lookup lookup) {
    setNamed(registry().lookups, std::move(name), std::move(lookup));
}

void setAction(std::string name, Action action) {
    setNamed(registry().actions, std::move(name), std::move(action));
}

Target lookUp(std::string_view name) {
    const auto& lookups = registry().lookups;
    const auto found = lookups.find(name);
    return found == lookups.end() ? Target{} : found->second();
}

bool hasLookup(std::string_view name) {
    return registry().lookups.contains(name);
}

bool runAction(const Operation& operation) {
    const auto& actions = registry().actions;
    const auto found = actions.find(operation.target);
    return found != actions.end() && found->second(operation);
}

bool hasAction(std::string_view name) {
    return registry().actions.contains(name);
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
    return row && perform(row->operations);
}

bool perform(std::span<const Operation> operations) {
    Performer* performer = registry().performer;
    if (!performer)
        return false;
    for (const Operation& operation : operations) {
        if (operation.kind == OpKind::RunIf) {
            Operation probe;
            probe.kind = OpKind::Require;
            probe.target = operation.target;
            if (!performer->perform(probe))
                continue;
            Operation instead;
            instead.kind = OpKind::Run;
            instead.next = operation.next;
            return performer->perform(instead);
        }
        if (!performer->perform(operation))
            return false;
        // The moment it ran stands in for the rest of the row.
        if (operation.kind == OpKind::Run)
            return true;
    }
    return true;
}

} // namespace tutorial_logic::ui::scripts
