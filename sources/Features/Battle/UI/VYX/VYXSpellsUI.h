// The VYX battle HUD's spells bar: made when the battle starts, refreshed
// every frame, and offered the touches no element took. Main thread only; the
// page owns the bar.
#pragma once

struct InputEvent;

namespace battle::ui {

class VYXBattlePage;

class VYXSpellsUI {
public:
    explicit VYXSpellsUI(VYXBattlePage* page) : mPage(page) {}
    virtual ~VYXSpellsUI() = default;

    void createSpellsPanel();
    void updateSpells();
    // True when the bar took the touch.
    bool onUnhandledTouch(InputEvent& touch);
    // Closes the spells menu.
    void hideSpellsUI();

    unsigned getHideCount() const { return mHideCount; }

    VYXBattlePage* getPage() const { return mPage; }

private:
    VYXBattlePage* mPage;
    unsigned mHideCount = 0;
};

} // namespace battle::ui
