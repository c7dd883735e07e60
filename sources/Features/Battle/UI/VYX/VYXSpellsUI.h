// The VYX battle HUD's spells: the "Spells" panel with each spell's charge
// and the band that tells the player to tap the field once one is ready,
// and the radial menu a tap on the field opens around the tap (the battle
// slowed, the screen dark but for the spells' circle) to cast one there.
// Main thread only; the page owns the bar, the elements are the page's tree's.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

struct InputEvent;
class UIElement;
class UIAffectorsWrapper;

namespace battle::ui {

class VYXBattlePage;

class VYXSpellsUI {
public:
    // The spells' icon materials by spell type.
    static const std::vector<const char*> SPELLS_ICONS;

    explicit VYXSpellsUI(VYXBattlePage* page);
    ~VYXSpellsUI();
    VYXSpellsUI(const VYXSpellsUI&) = delete;
    VYXSpellsUI& operator=(const VYXSpellsUI&) = delete;

    // Nothing while spells are off.
    void createSpellsPanel();
    // The charges and the ready band, every frame.
    void updateSpells();
    // True when the bar consumed the touch.
    bool onUnhandledTouch(InputEvent& touch);
    // Closes the menu, giving back the speed and the HUD's alpha.
    void hideSpellsUI();

    bool isMenuOpen() const { return mIsMenuOpen; }

private:
    void _showSpellsUI(glm::vec2 point);
    void _blinkSpells();
    void _destroyBlinks();
    void _onSpellSelected(int type);
    UIElement* _content() const;

    VYXBattlePage* mPage;
    bool mIsMenuOpen = false;
    bool mIgnoreRelease = false;
    UIElement* mMenuElem = nullptr;
    glm::vec2 mTargetPos{0.0f, 0.0f};
    UIElement* mOverlayElem = nullptr;
    UIElement* mSpellsElem = nullptr;
    bool mReadyShown = false;
    bool mReadyIsAlly = false;
    std::vector<UIAffectorsWrapper*> mBlinks;
};

} // namespace battle::ui
