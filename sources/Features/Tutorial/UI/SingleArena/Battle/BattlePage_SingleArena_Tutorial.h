// The tutorial's form of the single arena's battle page: its formation is
// filled at once, and the single-arena lesson is asked first to let only the
// start button take input, then, once every squad shows, to point at it.
// Main thread only; the page manager owns the page, the returned element
// belongs to it.
#pragma once

#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"

namespace tutorial_logic::ui {

// Registers the variant's creator once, and on each call the single-arena
// lesson's look-up of its start button.
void registerSingleArenaBattlePage();

class BattlePage_SingleArena_Tutorial : public battle::ui::BattlePage_SingleArena {
public:
    static constexpr const char* kPageName = "BattlePage_SingleArena_Tutorial";

    UIElement* getStartButton() const;

protected:
    bool _onUpdate(float dt) override;
    void _createBeforeBattleHUD() override;
};

} // namespace tutorial_logic::ui
