// The VYX battle HUD's speed-up button that a rewarded video unlocks. Main
// thread only; the page embeds it, the button is the HUD tree's.
#pragma once

class UIElement;

namespace battle::ui {

class VYXBattlePage;

class VYXButtonSpeedUp {
public:
    void setPage(VYXBattlePage* page) { mPage = page; }
    // Makes the button under the parent.
    void draw(UIElement* parent);

    VYXBattlePage* getPage() const { return mPage; }

private:
    VYXBattlePage* mPage = nullptr;
};

} // namespace battle::ui
