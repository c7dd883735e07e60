// The way into the single arena: a strip of league cards from league 1 up,
// the current one with the button into the arena, the season's remaining
// time and every league's power bonus. A league risen since the player last
// looked plays a promotion; a waiting season reward opens its dialog. The
// tutorial derives a variant. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace gameAPI {
class Feature;
} // namespace gameAPI

namespace single_arena::ui {

class SingleArenaLeaguesPopup : public PopupPage {
public:
    enum class ItemType : int { Current = 0, Passed = 1, Available = 2, Locked = 3, ByState = 4 };

    // The mode map's campaign requirement hint, which this group cannot link.
    using RequirementHint = void (*)(gameAPI::Feature& feature);
    static void setCampaignRequirementHint(RequirementHint hint);

    static const char* getPageName() { return "SingleArenaLeaguesPopup"; }
    static constexpr const char* kSeenLeagueKey = "league_current";

    ~SingleArenaLeaguesPopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String("background"); }

protected:
    // The card of league `league` at `x`, which moves on past the card.
    virtual UIElement* _createItem(uint32_t league, float& x, ItemType type);
    virtual bool _canShowCampaignRequirementHint() { return true; }

private:
    void _createHeader(UIElement* screen);
    void _fillLeagues();
    void _createLeagueChangeAnimation(uint32_t league, bool isNew, UIElement* card);
    void _removeAnimations();
    static UIElement* _createBonusIcon(int kind, const glm::vec2& pos, ItemType type, int bonus);

    Timer::Owner mSeasonTimer;
};

} // namespace single_arena::ui
