// The least of the player info block that the HUD places: its root
// "PlayerInfoUI" holding the avatar "Avatar" with its "VipIcon". Main thread
// only; the block's elements belong to the tree it is put in.
#pragma once

class UIElement;

namespace player_info::ui {

class PlayerInfoUI {
public:
    // Builds the block at the draw order; a second build makes a new root.
    UIElement* build(int zOrder);
    // Null before build.
    UIElement* getRoot() const { return mRoot; }

private:
    UIElement* mRoot = nullptr;
};

} // namespace player_info::ui
