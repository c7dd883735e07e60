#include "sources/Features/VideoAds/UI/VideoAdsBriefingPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Features/VideoAds/UI/VideoAdsCrateRewardsPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace video_ads::ui {
namespace {

using api::AdSetLogic;

UIElement* addImage(UIElement* parent, const char* sprite, const glm::vec2& pos, const glm::vec2& size,
                    uint32_t color = 0xFFFFFFFFu) {
    UIElement* image = ui_lib::image::create(sprite, sprite, pos);
    image->setSize(size);
    image->getProp<UIPImage>()->setColor(color);
    parent->addChild(image);
    return image;
}

} // namespace

void registerPopups() {
    static PopupCreator<VideoAdsBriefingPopup> videoAdsBriefingPopup(VideoAdsBriefingPopup::getPageName());
    static PopupCreator<VideoAdsCrateRewardsPopup> videoAdsCrateRewardsPopup(
        VideoAdsCrateRewardsPopup::getPageName());
}

bool VideoAdsBriefingPopup::_validateCreationParam(Params&) {
    mLogic = AdSetLogic::get();
    mOnMilestone = std::make_shared<std::function<void(bool, const gameAPI::Reward&)>>(
        [this](bool success, const gameAPI::Reward& reward) {
            if (!success)
                return;
            if (reward.isEmpty())
                _refresh();
            else
                PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), this);
        });
    return true;
}

void VideoAdsBriefingPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({910.0f, 426.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn([] {});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_SHOPS_VIDEO_ADS_BRIEFING_REWARDS"));
    ui_tools::popParent();
    ui_tools::placeInParent(ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f)));
    ui_tools::clearParents();
    _createMilestones();
}

void VideoAdsBriefingPopup::_createMilestones() {
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (!skin || !mLogic)
        return;
    if (UIElement* old = skin->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    skin->addChild(content);
    const int count = mLogic->getMilestonesCount();
    for (int j = 0; j < count; ++j) {
        gameAPI::Reward reward = AdSetLogic::getMilestoneReward(j);
        if (j < mLogic->getNextMilestoneIndex())
            reward._markAsCollected();
        const Position position = j == 0 ? Position::First : j == count - 1 ? Position::Last : Position::Middle;
        UIElement* item = _createMilestoneItem(reward, position);
        content->addChild(item);
        ui_tools::setAlign(item, 3);
        item->setPos({-340.0f + 171.0f * float(j), -40.0f}, true);
    }
    _createButton();
}

UIElement* VideoAdsBriefingPopup::_createMilestoneItem(const gameAPI::Reward& reward, Position position) {
    UIElement* item = ui_lib::empty::create("Milestone", {170.0f, 10.0f}, glm::vec2(0.0f));
    item->addChild(position == Position::Last ? _createCrateRewardItem(reward, 0) : _createRewardIcon(reward));
    if (reward.isCollected()) {
        const bool middle = position == Position::Middle;
        const float x = position == Position::First ? 6.0f : position == Position::Last ? -6.0f : 0.0f;
        UIElement* bar =
            ui_lib::progress_bar::createColor2("Progress", {middle ? 170.0f : 158.0f, 23.0f}, {x, 100.0f}, false);
        bar->setZOrder(4);
        ui_lib::progress_bar::initValue(100, 100, bar);
        item->addChild(bar);
    }
    switch (position) {
    case Position::First:
        addImage(item, "bar_bkg_ct", {13.0f, 100.0f}, {145.0f, 30.0f});
        addImage(item, "bar_bkg_lt", {-67.0f, 100.0f}, {12.0f, 30.0f});
        break;
    case Position::Middle:
        addImage(item, "bar_bkg_ct", {0.0f, 100.0f}, {168.0f, 30.0f});
        break;
    case Position::Last:
        addImage(item, "bar_bkg_ct", {-13.0f, 100.0f}, {145.0f, 30.0f});
        addImage(item, "bar_bkg_rt", {67.0f, 100.0f}, {12.0f, 30.0f});
        break;
    }
    if (position != Position::Last) {
        addImage(item, "_white_4x4_", {85.0f, 10.0f}, {2.0f, 165.0f}, 0xffd7c4a3u);
        if (!reward.isCollected())
            addImage(item, "_white_4x4_", {85.0f, 100.0f}, {2.0f, 25.0f}, 0xff8a8985u)->setZOrder(4);
    }
    return item;
}

UIElement* VideoAdsBriefingPopup::_createRewardIcon(const gameAPI::Reward& reward) {
    UIElement* area = ui_lib::text_area::create("Icon", {150.0f, 150.0f}, glm::vec2(0.0f));
    UIElement* gradient = addImage(area, "gradient", {0.0f, -2.0f}, area->getSize(), 0xff65d2ffu);
    gradient->setZOrder(1);
    if (UIElement* rewards =
            ui_lib::reward::availableAt(reward, glm::vec2(0.0f), 0, ui_lib::reward::LockedType::None, true, false, 0.45f))
        area->addChild(rewards);
    if (reward.isCollected()) {
        area->setAlpha(0.5f, true);
        UIElement* mark = ui_lib::image::create("CollectedMark", "check_box_2_marker", glm::vec2(0.0f));
        mark->setZOrder(4);
        area->addChild(mark);
    }
    return area;
}

UIElement* VideoAdsBriefingPopup::_createCrateRewardItem(const gameAPI::Reward&, int) {
    UIElement* area = ui_lib::text_area::create("Crate", {150.0f, 150.0f}, glm::vec2(0.0f));
    const bool glowing = mLogic && mLogic->canCollectMainPrize();
    UIElement* crate = ui_lib::image::create("CrateButton", glowing ? "video_ads_crate_rewards_glow"
                                                                    : "video_ads_crate_rewards",
                                             glm::vec2(0.0f));
    crate->setSize(area->getSize());
    crate->getProp<UIPButton>()->setClickCallback(
        [] { PopupPage::show(VideoAdsCrateRewardsPopup::getPageName(), Params(), nullptr); });
    area->addChild(crate);
    return area;
}

void VideoAdsBriefingPopup::_createButton() {
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (!skin || !mLogic)
        return;
    mTimer.reset();
    if (UIElement* old = skin->getChild("Button"))
        old->destroy();
    const std::weak_ptr<const int> alive = getLivenessToken();
    mOnMainPrize = [alive, this](const gameAPI::Reward& reward) {
        if (alive.expired() || reward.isEmpty())
            return;
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), this);
    };
    const glm::vec2 pos{0.0f, 150.0f};
    UIElement* button = nullptr;
    if (mLogic->canCollectMainPrize()) {
        button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                        "IDS_COMMON_BUTTON_COLLECT",
                                        [alive, this] {
                                            if (!alive.expired() && mLogic)
                                                mLogic->collectMainPrize(mOnMainPrize);
                                        },
                                        pos);
    } else if (mLogic->getSecondsUntilStart() != 0) {
        button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color4,
                                        [] {}, pos);
        skin->addChild(button);
        _startCountdown(button, true);
        return;
    } else if (!mLogic->isStarted()) {
        return;
    } else if (mLogic->getSecondsUntilNextMilestone() == 0) {
        button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
                                        [alive, this] {
                                            if (!alive.expired())
                                                _onViewPressed();
                                        },
                                        pos);
        ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_VIEW", button, Font::Size::S25, 1.0f);
    } else {
        button = ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color4,
                                        [] {}, pos);
        skin->addChild(button);
        _startCountdown(button, false);
        return;
    }
    skin->addChild(button);
}

void VideoAdsBriefingPopup::_startCountdown(UIElement* button, bool untilStart) {
    const std::weak_ptr<const int> alive = getLivenessToken();
    auto tick = [alive, this, untilStart] {
        UIElement* current = getRoot() && !alive.expired() ? getRoot()->getChildByPath("Skin.Button") : nullptr;
        if (!current || !mLogic)
            return;
        const uint32_t seconds =
            untilStart ? mLogic->getSecondsUntilStart() : mLogic->getSecondsUntilNextMilestone();
        if (seconds == 0) {
            // Rebuilding replaces this timer: the queue keeps it alive to the
            // end of this call.
            _createButton();
            return;
        }
        ui_lib::button::setContent(nullptr,
                                   ui_tools::localizeWithParams(
                                       "IDS_SHOPS_VIDEO_ADS_RESTARTS_IN",
                                       {{"&time", ui_tools::timeToShortString(seconds, false).data(), nullptr,
                                         false}})
                                       .c_str(),
                                   Font::Size(4), current, 2);
    };
    tick();
    if (getRoot() && getRoot()->getChildByPath("Skin.Button") == button)
        mTimer = VantorTimer::create(tick, true, "VideoAdsBriefingCountdown", 1.0f);
}

void VideoAdsBriefingPopup::_onViewPressed() {
    if (mLogic && mLogic->canShowMilestoneAd(nullptr))
        mLogic->showMilestoneAd(mOnMilestone);
    else
        InGameNotification::show("IDS_COMMON_VIDEO_ADS_UNAVAILABLE");
    _createMilestones();
}

void VideoAdsBriefingPopup::_refresh() {
    if (mLogic && mLogic->isEnabled())
        _createMilestones();
    else
        _close();
}

void VideoAdsBriefingPopup::onPopupClosed(const std::string& name, const Params&) {
    String closed(name.c_str());
    removePageNameSuffix(closed);
    if (closed == rewards_logic::ui::RewardPopupParams::getPageName())
        _refresh();
}

} // namespace video_ads::ui
