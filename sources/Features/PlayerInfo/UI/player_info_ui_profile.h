// The profile screens' blocks: the header (avatar, name, powers, language,
// server, stage, alliance and badges) and the squad cards whose taps open
// the enemy info popups. Main thread only; the blocks are built into the
// parent given, which owns them.
#pragma once

#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

class PopupListener;
class UIElement;

namespace player_info::ui::lib {

// The VIP icon and the experience bar only for the own record; the name
// editor gets `listener`. Returns the name's text.
UIElement* profileContent(UIElement* parent, const ProfileInfo& info, bool withCards,
                          PopupListener* listener);
// The own experience's hint, read when it opens: the level, the experience
// and the requirement it climbs to ("&cur" equals "&max" at the top level).
UIElement* experienceHint();
// "Cards": the squad's title and, with units, the cards and their power.
void profileCardsContent(UIElement* parent, const ProfileInfo& info);
void profileFeatureCardsContent(UIElement* parent, const ProfileInfo& info);

} // namespace player_info::ui::lib
