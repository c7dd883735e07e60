// The shared pieces of the battle UI: the name and description texts of auras
// and abilities, the square hold-state button with its spinning glow, the
// bottom inset of the battle HUD, a dark overlay with a circular hole, and
// the battle pages' HUD text style, edge gradients and effect steps.
// Main thread only; no state of its own, everything made is the caller's tree's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class UIElement;

namespace battle::api {
class Battlefield;
}
namespace battle::ui {
class BattleHealthBar;
}

namespace battle::ui::lib {

// Writes a text into its element's text prop; may run any number of times.
using TextUpdater = std::function<void(UIElement*)>;

// "<name> <level text>" of "IDS_BATTLE_<AURA>_NAME" and of "IDS_COMMON_ABILITY_<ABILITY>".
TextUpdater getAuraName(gameAPI::Unit::AuraType aura, unsigned level);
TextUpdater getAbilityName(gameAPI::AbilityType ability, unsigned level);
// "IDS_HINT_ABILITY_<ABILITY>" with "&duration", the whole seconds of its "duration_sec".
TextUpdater getAbilityDesc(gameAPI::AbilityType ability);

// A toggle of the battle HUD, not attached: each tap flips its selected state,
// refreshes the glow, then runs the callback.
UIElement* createHoldStateButton(const char* name, const char* icon, const glm::vec2& pos,
                                 std::function<void()> callback);
// The spinning "FX" glow while the button is selected; null does nothing.
void updateHoldStateButton(UIElement* button);

// A value truncated to an unsigned integer: NaN and below 0 give 0, beyond the
// range its largest value.
uint32_t toUnsignedSaturated(float value);
// A sum that stops at the largest value.
uint32_t addSaturated(uint32_t a, uint32_t b);

// Added to or taken from the y of HUD rows at the bottom edge.
float getBottomInset();

// A full-screen dark overlay, attached to the parent, with a clear circle of
// `size` centred at the screen centre plus `offset`; destroys `previous` first.
UIElement* addOverlayWithCircle(const glm::vec2& offset, const glm::vec2& size, UIElement* parent,
                                UIElement* previous, float alpha);

// ---- HUD pieces the battle pages share

// A battlefield that is running, paused or finished (null is none).
bool isStarted(const api::Battlefield* battlefield);
// Bold text of the HUDs, with the (0, 2) shadow when asked.
ui_lib::text::Info hudTextStyle(Font::Size size, uint32_t colour, bool shadow);
// The battle HUD's clock at the top centre: "Time" with its "Panel.Value"
// showing `text`.
UIElement* addBattleClock(UIElement* content, const char* text);
// A value of the battle HUD's header at the top centre: the icon `name` at
// `pos` and `scale` with its "Panel.Value" showing `text`.
UIElement* addHeaderValue(UIElement* content, const char* name, const char* icon, const glm::vec2& pos,
                          float scale, const char* text);
// The arena formation page's instructor at the content's right: "Girl" with
// the instructor, her shade over the screen's right 400 points (the page's
// `root` gives the content's offset) and the hint `hintTitle`/`hintText`.
UIElement* addArenaInstructor(UIElement* content, UIElement* root, const char* hintTitle,
                              const char* hintText);
// A team's top corner of the battle HUD: its auras button ("PlayerAurasBtn"
// or "OpponentAurasBtn", `onAuras` on a tap) with its counter, its power bar
// ("Health_0_Back" or "Health_1_Back") filled from the battlefield's powers,
// and its name. Returns the bar's driver.
std::unique_ptr<BattleHealthBar> addTeamCorner(UIElement* content, battle::Team team,
                                               api::Battlefield* battlefield, std::function<void()> onAuras);
// Aligns the element in the nine-way grid (and anchors it) and adds it.
UIElement* placed(UIElement* parent, UIElement* element, unsigned align);
UIElement* placed(UIElement* parent, UIElement* element, unsigned align, unsigned anchor);
// The black band behind a HUD edge, kept at the screen's width.
void addGradient(UIElement* content, unsigned align, bool flipped, float height);
// An aura button's counter panel; its "Amount" starts at `text`.
void addAuraPanel(UIElement* button, const char* text);
// A tinted panel `name` with the icon (tinted unless `colour` is white,
// mirrored when asked) and a centred "Value" text starting at "0".
UIElement* addValuePanel(UIElement* content, const char* name, const glm::vec2& pos, unsigned align,
                         const char* icon, const glm::vec2& iconPos, unsigned iconAlign, uint32_t colour,
                         bool mirrored);
// A team's army power panel at the top centre: "ArmyPower_0" left of the
// centre, "ArmyPower_1" mirrored right of it.
UIElement* addArmyPowerPanel(UIElement* content, battle::Team team);
// The before-battle HUD's "CloseBtn" at the top right.
UIElement* addCloseButton(UIElement* content, std::function<void()> onClose);
// The battle HUD's "PauseBtn" at the bottom left, its touch area half as
// large again on each side.
UIElement* addPauseButton(UIElement* content, std::function<void()> onPause);
// The before-battle HUD's "VS" at the top centre with its additive "Glow".
void addVersus(UIElement* content);
// The before-battle HUD's "EnemyArmyBtn" at the top centre, `x` right of it:
// the enemy's army in "BattleArmyPopup".
UIElement* addEnemyArmyButton(UIElement* content, float x);
// What the auras popup shows of a team: its auras, and with `withCommanders`
// its slots' commanders.
BattleAurasPopup::Info aurasPopupInfo(api::Battlefield& battlefield, battle::Team team, bool withCommanders);

// UI effect steps. Show: invisible and back by the offset at once, then faded
// and moved in from `start` for half a second. Hide: faded out and moved by
// the offset from 0 to `end`. Pop-in: invisible at once, then faded in and
// scaled from 1.4 between the times.
ui_effects::Step showStep(const char* path, const glm::vec2& offset, float start);
ui_effects::Step hideStep(const char* path, const glm::vec2& offset, float end);
ui_effects::Step popInStep(const char* path, bool recursiveFade, bool scaleChildren, float start, float end);
// A row of a HUD's staggered show: the element, the offset it comes in by
// and the delay it adds to the rows before it.
struct ShowRow {
    const char* path;
    glm::vec2 offset;
    float extraDelay;
};
// The rows' show steps in order, the first starting at `start` plus its
// delay; the last one's start is returned.
float addShowSteps(ui_effects::EffectInfo& info, std::span<const ShowRow> rows, float start);
// An element of a HUD change and the offset it moves by.
struct Move {
    const char* path;
    glm::vec2 offset;
};
// Rows of a HUD effect in two parts, the second after the first (the first
// often shared by the modes).
template <class Row> using RowParts = std::array<std::span<const Row>, 2>;
// The first rows of the before-battle HUDs without an auto-select button:
// their staggered show, their hide, and their hide at the HUD change.
extern const ShowRow kBeforeBattleShowHead[6];
extern const Move kBeforeBattleHideHead[5];
extern const Move kBeforeBattleChangeHead[5];
// The first rows of the battle HUD's show at the HUD change without an
// auto-cast button: the pause and speed buttons and both teams' corners.
extern const Move kBattleShowHead[6];
// The pattern `name` of the page `page` unless it has it: the rows hidden by
// `end`, then with `auraMoves` the aura buttons' moves.
void addHidePattern(const std::string& page, const char* name, const RowParts<Move>& rows, float end,
                    bool auraMoves);
// The pattern `name` of the page `page` unless it has it: the rows shown from
// `start`, then `popIns` popping in from 0.3 to 0.8 s.
void addShowPattern(const std::string& page, const char* name, const RowParts<Move>& rows, float start,
                    std::span<const char* const> popIns);
// The "VS" popping in with its sound, then its glow fading out by 2.6 s.
void addVersusSteps(ui_effects::EffectInfo& info);
// The aura buttons moving out from the top centre to 34 points from the
// screen's edges over half a second.
void addAuraMoves(ui_effects::EffectInfo& info);

// "common_0", "common", "battle", then with a battle loaded the KRU view's
// background and ability packs for it, its units' and its orders' packs.
std::vector<String> kruBattlePacks();

// The finished default battlefield's debriefing (the feature's rewards, VIP
// level and quests); without a battlefield, the reward alone.
gameAPI::AttackingFeature::DebriefingContext finishedDebriefing(const gameAPI::Reward& reward);

} // namespace battle::ui::lib
