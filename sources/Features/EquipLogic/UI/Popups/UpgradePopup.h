// What the medal and equipment upgrade popups share: the frame, the card and
// values of the item, the grade-points bar with its live preview of the
// chosen materials (stars, background, values, sounds), the price, "Auto",
// the confirmation dialog and the rebuild after an upgrade. Each kind of item
// gives its logic, card library and names through the hooks. Main thread
// only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gameAPI {
class Reward;
}

namespace equip_logic::api::grade_points {
struct Ladder;
}

namespace equip_logic::ui {

class UpgradePopup : public PopupPage {
public:
    // What the chosen materials would make of the item; `tier` is the
    // kind's no-tier value for the empty result.
    struct Preview {
        int tier = 0;
        uint32_t grade = 0;
        uint32_t gradePoints = 0;
        gameAPI::Resources price;
        gameAPI::Resources returnedResources;
        bool gradeUpgraded = false;
        bool tierUpgraded = false;
    };
    // `count` items of the stack `uid`, in the order first chosen.
    struct Line {
        uint32_t uid = 0;
        uint32_t count = 0;
    };
    // 0: the item can still be upgraded; 1: it is at its maximum.
    enum State : int { Upgradable = 0, AtMaximum = 1 };

    ~UpgradePopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

    // A material tapped (true) or its minus pressed (false): `count` and
    // `total` receive what the cell shows; true when the selection changed.
    bool _onItemAdd(bool isItem, uint32_t id, uint32_t& count, uint32_t& total);
    bool _onItemRemove(bool isItem, uint32_t id, uint32_t& count, uint32_t& total);
    void _onAuto();
    void _onConfirm();
    void _onHelp();
    void _recreateContent();
    void _recreateList();
    void _updateList();
    void _updateContent(bool autoSelected);

    // The confirmation's column in the dialog's content: as it is up to 390
    // high, else in an 840 × 390 vertical scroller.
    static void _placeConfirmColumn(UIElement* content, UIElement* column);

    int getState() const { return mState; }
    const Preview& getPreview() const { return mPreview; }
    const std::vector<Line>& getSelectedLines() const { return mSelectedLines; }
    const gameAPI::Resources& getSelectedResources() const { return mSelectedResources; }

protected:
    // What differs between the kinds of item and never changes.
    struct Kind {
        const char* cardName;
        const char* autoName;
        const char* helpTitle;
        const char* helpText;
        const char* confirmTitle;
        unsigned short listEvent;
        const equip_logic::api::grade_points::Ladder* ladder;
        int ascendedStarsTier;
        // "Auto" rebuilds the list rather than only its counts.
        bool rebuildListOnAuto;
        // A tap on a kind of token whose every token is chosen answers false.
        bool refuseAllTokensChosen;
    };
    struct ItemState {
        int tier = 0;
        uint32_t grade = 0;
        uint32_t gradePoints = 0;
    };

    virtual const Kind& _kind() const = 0;
    virtual ItemState _itemState() const = 0;
    virtual Preview _calcUpgrade() const = 0;
    virtual bool _upgrade() = 0;
    // Adds to the selection what is missing for the step (tier, grade).
    virtual void _fillTo(int tier, uint32_t grade) = 0;
    virtual uint32_t _tokenWorth(gameAPI::resource::Type type) const = 0;
    virtual uint32_t _stackCount(uint32_t uid) const = 0;
    virtual std::string _itemName() const = 0;
    virtual std::string _headerTitle() const = 0;
    // The card with both star sections, the attributes and the power row.
    virtual void _addItemViews(UIElement* paper) = 0;
    virtual UIElement* _createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                                   std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) = 0;
    // The tier and level as the stars show them.
    virtual void _displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const = 0;
    virtual std::string _tierName(int tier) const = 0;
    virtual uint32_t _tierTextColor(int tier) const = 0;
    virtual uint32_t _tierDarkColor(int tier) const = 0;
    virtual std::string _cardBackground(int tier) const = 0;
    virtual std::string _plusBadge(int tier, bool& hasBadge) const = 0;
    // The gain text of an attribute row, and of the power row (empty: none).
    virtual std::string _attributeAddText(int attributeId) const = 0;
    virtual std::string _powerAddText() const = 0;
    // The preview tier moved: what else on the card follows it.
    virtual void _onPreviewTierChanged() {}
    virtual void _updateAbility() {}
    virtual gameAPI::RewardItem _resultItem() const = 0;
    virtual void _addSourceItems(gameAPI::Reward& reward) const = 0;

    using Affectors = std::vector<UIAffectorsWrapper*>;
    // Runs the affectors on the element on the default queue; without a free
    // wrapper the element takes `finalLook` at once and the answer is null.
    UIAffectorsWrapper* _animate(UIElement* elem,
                                 std::initializer_list<UIAffectorsWrapper::UIAffector*> affectors,
                                 const std::function<void()>& finalLook);
    void _forgetAffectors(UIAffectorsWrapper* wrapper);
    static void _stopAll(Affectors& wrappers);
    UIElement* _paper() const;
    UIElement* _card() const;

    std::vector<Line> mSelectedLines;
    gameAPI::Resources mSelectedResources;
    Preview mPreview;
    Preview mPrevPreview;
    Affectors mAbilityAffectors;

private:
    Preview _emptyPreview() const;
    bool _isAtMaximum(const Preview& preview) const;
    bool _hasSelection() const;
    void _buildFrame();
    void _buildBarAndButtons();
    void _updateAttributes(bool rose, bool moved);
    void _updatePower(bool rose, bool moved);
    void _updateCardBackground();
    void _updateStars(bool rose);
    void _updateBar(bool rose, bool autoSelected);
    void _updatePrice();
    void _showConfirmPopup();
    UIElement* _confirmContent(const Preview& result) const;
    void _flashStars();
    void _flashStar();
    void _stopAllAffectors();

    int mState = Upgradable;
    UIAffectorsWrapper* mBarAffectors = nullptr;
    // The bar's percentage of the last preview, whatever its animation shows.
    float mBarPercent = 0.0f;
    UIAffectorsWrapper* mPowerAffectors = nullptr;
    UIAffectorsWrapper* mGlowAffectors = nullptr;
    Affectors mAttributeAffectors;
    Timer::Owner mStarsTimer;
};

} // namespace equip_logic::ui
