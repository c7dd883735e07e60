// The popup in which the player picks a game mode: one card per open mode,
// ordered by the campaign mission that opened it, then the next locked ones;
// and the page hook (engine event 224) that tells the modes' pages whether a
// battle page was created since the popup was last shown. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/UI/game_mode_chooser.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace war_base::ui {

class ChooseGameModePopup : public PopupPage {
public:
    // One mode on a show: its campaign-mission progress (stage × 100 +
    // mission, 0 without such a condition) and whether it is still locked.
    struct ModeInfo {
        gameAPI::Feature::Type type;
        int32_t progress;
        bool locked;
    };

    static const char* getPageName() { return "ChooseGameModePopup"; }

    // Registers, and removes, the handler of engine event 224; the game root
    // runs them with its hooks.
    static void init();
    static void deinit();
    // A battle page was created since the popup was last shown.
    static bool isBattleStarted() { return game_mode_chooser::isBattleStarted(); }

    // ---- Page and popup slots
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Events_Tab"); }
    void _onShowAnimFinished() override;

    // The modes' table, one switch each. A type outside it has no feature,
    // no picture, no name and no possibilities.
    static gameAPI::Feature* _getFeature(gameAPI::Feature::Type type);
    static const char* _getTitleKey(gameAPI::Feature::Type type);
    static const char* _getImageName(gameAPI::Feature::Type type);
    static std::vector<uint32_t> _getPossibilities(gameAPI::Feature::Type type);
    // Leads into the mode; the popup stays where it is.
    static void _openMode(gameAPI::Feature::Type type);

    // The records of a show in the table's order; modes without a feature are
    // left out.
    static std::vector<ModeInfo> _collectModes();
    // The records whose cards are listed, in their order: every open mode by
    // progress, then the first locked progress's modes.
    static std::vector<ModeInfo> _listedModes();

private:
    static void _onPageEvent(unsigned short id, void* param);

    void _content();
    UIElement* _createCard(const ModeInfo& mode);
    void _addUnlockedContent(UIElement* card, gameAPI::Feature& feature, gameAPI::Feature::Type type);
    void _addHint(UIElement* card, gameAPI::Feature::Type type);
    void _addCountdown(UIElement* card, gameAPI::Feature::Type type);
    void _addLockedContent(UIElement* card, const gameAPI::Feature& feature, gameAPI::Feature::Type type);

    static glm::vec2 msScrollOffset;
};

} // namespace war_base::ui
