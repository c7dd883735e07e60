// The player's commander strip of the KRU battle HUD, reduced to its frame:
// the empty "CommandersUI" element the HUD's effects move, and the operations
// the page calls each frame and as order energy changes. Main thread only;
// the page owns the strip, the element is its tree's.
#pragma once

class BasePage;
class UIElement;

namespace gameAPI {
class Squad;
}

namespace battle::ui {

class KRUBattleCommandersUI {
public:
    explicit KRUBattleCommandersUI(BasePage* page) : mPage(page) {}
    virtual ~KRUBattleCommandersUI() = default;
    KRUBattleCommandersUI(const KRUBattleCommandersUI&) = delete;
    KRUBattleCommandersUI& operator=(const KRUBattleCommandersUI&) = delete;

    // "CommandersUI" under the page's "__content"; the squad may be null.
    virtual void createBattleHUD(const gameAPI::Squad* squad);
    void update(float /*dt*/) {}
    void refresh() { update(0.0f); }
    void setCommanderProgress(unsigned int /*uid*/, float /*progress*/) {}

private:
    BasePage* mPage;
};

} // namespace battle::ui
