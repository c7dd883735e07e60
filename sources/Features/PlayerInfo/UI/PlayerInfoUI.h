// The main menu's player block: the avatar with its level, a tap on it
// opening the player popup, the experience bar with its hint and the VIP
// icon, kept current by the avatar, VIP and resource events. Main thread
// only; the block is placed into the page's tree, which may destroy it
// first: the block then forgets it.
#pragma once

#include "TolmarEngine/native/core/event.h"

class UIElement;

namespace player_info::ui {

class PlayerInfoUI : public event::SmartListener {
public:
    PlayerInfoUI();
    ~PlayerInfoUI() override;

    // Builds the block anew ("PlayerInfoUI"), replacing an earlier one; the
    // argument is not used.
    UIElement* build(int zOrder);
    // Null before build and once the tree destroyed the block.
    UIElement* getRoot() const { return mRoot; }

private:
    void _forget();
    void _updateAvatar();
    void _updateVip();
    void _updateExp();

    UIElement* mRoot = nullptr;
    UIElement* mAvatar = nullptr;
    UIElement* mExpBar = nullptr;
    UIElement* mVipIcon = nullptr;
};

} // namespace player_info::ui
