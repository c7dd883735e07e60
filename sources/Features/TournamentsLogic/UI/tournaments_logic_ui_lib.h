// What the tournament screens share: the kind handed to the confirm, result
// and pass popups, the reward icon with wreath and lock, the opening of the
// champions popup, and the announcements of what changed in the player's
// tournament since the last look (ticker messages and events markers). Main
// thread only; the ticker and the marker queue own what is queued.
#pragma once

#include <glm/vec2.hpp>

class UIElement;

namespace gameAPI {
class Reward;
class RewardItem;
} // namespace gameAPI

namespace tournaments_logic::ui::lib {

// The show parameter of the confirm, result and pass popups; only Beginners
// and Champions are accepted.
enum class TournamentType : int { Beginners = 0, Champions = 2, None = 3 };

// Registers the tournament popups with the page layer; the game root calls it
// once at start.
void keepPopups();

// The beginners' tournament's changes, or else the champions'; nothing
// before the campaign opens the newbie tournament's events button.
void showTournamentsChanges();

// Each true when it queued its message or marker.
bool showStateRunningString_Beginners();
bool showLeaderRunningString_Beginners();
bool showStateRunningString_Champions();
bool showLeaderRunningString_Champions();
bool showStateMarker_Beginners();
bool showPlaceMarker_Beginners();
bool showStateMarker_Champions();
bool showPlaceMarker_Champions();

void showPlaceEventsMarker(int prevPlace, int curPlace);
void showStateEventsMarker();

// At once, or after a context refresh when the champions data is out of date.
void showChampionsTournamentPopup();

// An empty reward draws the crude card back; a wreath and a lock become
// children of the icon.
UIElement* createRewardIcon(const gameAPI::Reward& reward, bool wreath, bool locked, const glm::vec2& pos,
                            float scale);
UIElement* createRewardIcon(const gameAPI::RewardItem& item, bool wreath, bool locked, const glm::vec2& pos,
                            float scale);

} // namespace tournaments_logic::ui::lib
