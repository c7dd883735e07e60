#include "sources/Features/VideoAds/UI/VideoAdsCrateRewardsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace video_ads::ui {
namespace {

using api::AdSetLogic;

constexpr float kRowStep = 115.0f;
constexpr float kRowScale = 1.28f;

ui_lib::text::Info labelStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S22;
    style.color = 0xFF282014u;
    return style;
}

} // namespace

void VideoAdsCrateRewardsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({890.0f, 575.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    if (UIElement* header = ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_SHOPS_VIDEO_ADS_CRATE_TITLE")))
        header->setZOrder(110);
    ui_tools::placeInParent(ui_lib::scroller::createVertical({840.0f, 450.0f}, {0.0f, 24.0f}));
    ui_tools::clearParents();
    _createContent();
}

void VideoAdsCrateRewardsPopup::_createContent() {
    const AdSetLogic* logic = AdSetLogic::get();
    UIElement* scroller = getRoot() ? getRoot()->findChild("Scroller") : nullptr;
    if (!logic || !logic->isEnabled() || !scroller) {
        _failCreation();
        return;
    }
    glm::vec2 cursor{0.0f, 10.0f};
    UIElement* crate = ui_lib::image::create("Crate", "video_ads_crate", cursor, 0.7f);
    scroller->addChild(crate);
    cursor.y += crate->getSize().y - 10.0f;
    UIElement* possible = ui_lib::text::createLocalized("PossibleTitle", "IDS_SHOPS_VIDEO_ADS_POSSIBLE_REWARDS",
                                                        {263.0f, -1.0f}, labelStyle(), cursor, true);
    scroller->addChild(possible);
    cursor.y += possible->getSize().y;
    cursor = _addRewardRows(scroller, AdSetLogic::getMainPrizePossibleReward(), cursor);
    cursor.y += 10.0f;
    UIElement* guaranteed = ui_lib::text::createLocalized(
        "GuaranteedTitle", "IDS_SHOPS_VIDEO_ADS_GUARANTIED_REWARDS", {263.0f, -1.0f}, labelStyle(), cursor, true);
    scroller->addChild(guaranteed);
    cursor.y += guaranteed->getSize().y;
    _addRewardRows(scroller, AdSetLogic::getMainPrizeGuaranteedReward(), cursor);
    if (UIPScroller* prop = scroller->findProp<UIPScroller>())
        prop->updateContent();
}

glm::vec2 VideoAdsCrateRewardsPopup::_addRewardRows(UIElement* scroller, const gameAPI::Reward& items,
                                                    glm::vec2 position) {
    const std::vector<gameAPI::RewardItem>& list = items.getItems();
    gameAPI::Reward row;
    for (size_t i = 0; i < list.size(); ++i) {
        row.addItem(list[i], true);
        // The first row closes after index 6 (seven items), the next ones
        // after each further six.
        if ((i == 0 || i % 6 != 0) && i + 1 != list.size())
            continue;
        if (UIElement* strip =
                ui_lib::reward::availableMini(row, position, 0, ui_lib::reward::LockedType::None, 0.0f)) {
            strip->scaleToSize(strip->getSize() * kRowScale, true);
            scroller->addChild(strip);
        }
        position.y += kRowStep;
        row = gameAPI::Reward();
    }
    return position;
}

} // namespace video_ads::ui
