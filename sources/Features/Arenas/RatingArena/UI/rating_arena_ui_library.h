// The rating arena screens' shared builders: difficulty and league names,
// the two-layer league icon and its hint, icon-with-a-number widgets, the
// place background, the welcome-reward dialog and the early promotion popup
// tried on arrival, and the leagues lists' opening scroll position. Main
// thread only; every builder returns a new element without a parent.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>

class BasePage;
class PopupListener;
class UIElement;

namespace rating_arena::ui::lib {

// The placeholder art of the arena's screens.
constexpr const char* kAtlas = "rating_arena";

// Signs of the number widgets; any other value shows none.
enum Sign : int { Plus = 0, Minus = 1, NoSign = 2 };

std::string getDifficultyName(api::PlayerDifficulty difficulty);
// League numbers start at 1; above 50 they fall back to the first group.
std::string getLeagueName(uint32_t league);
const char* getLeagueIconName(uint32_t league);
const char* getLeagueDivisionIconName(uint32_t league);

UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale);
std::function<UIElement*()> leagueIconHintFactory(uint32_t league);

UIElement* createIconText(const char* image, const std::string& text, uint32_t color, const glm::vec2& pos,
                          float scale);
UIElement* createIconValue(const char* image, int64_t amount, const glm::vec2& pos, int sign, float scale);
UIElement* createResourceValue(gameAPI::resource::Type type, int64_t amount, const glm::vec2& pos, int sign);
UIElement* createPlaceBackground(const glm::vec2& pos, bool withGlow, bool highlighted);
// A row that lays its children out side by side and fits them; `gap` is the
// empty square between two of them.
UIElement* layoutRow(const char* name, const glm::vec2& pos);
UIElement* gap(float side);

// "BattleResult": both players of the last battle with cups, league points,
// and for the player his place change and alliance points; moved up by half
// of the rows these add.
UIElement* createBattleResult(const glm::vec2& pos);

// The welcome reward is collected as the dialog opens, so it opens once.
bool tryToShowWelcomenPopup(BasePage* page);
bool tryToShowEarlyPromotionPopup(BasePage* page);

// The rating arena's window on global tab `globalTab` (0 the arena, 1 the
// alliance war), for the screens below it; the window gives the way it
// opens when it registers.
using MainPopupOpener = void (*)(PopupListener* listener, int32_t globalTab);
void setMainPopupOpener(MainPopupOpener opener);
void showRatingArenaMainPopup(PopupListener* listener, int32_t globalTab);

float getLeagueItemHeight();
// The leagues list shows the highest league first: league n at count - n.
void getLeaguesScrollStart(uint32_t league, uint32_t count, uint32_t& firstIndex, glm::vec2& offset,
                           float viewHeight);

} // namespace rating_arena::ui::lib
