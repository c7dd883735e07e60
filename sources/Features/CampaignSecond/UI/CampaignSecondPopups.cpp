#include "sources/Features/CampaignSecond/UI/CampaignSecondPopups.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>

namespace campaign_second::ui {

namespace {

using Align = UIElement::Align;
using Feature = api::CampaignSecond;

constexpr const char* kWinAnimationKey = "need_win_anim";

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

void startBattle() {
    tolmar_fmod::playEvent("Global_Attack_Confirm");
    if (Feature* feature = Feature::get())
        page_context::requestAttack(feature);
}

// Won missions shown before the current one.
size_t shownWon(const Feature& feature) {
    return std::min<size_t>(feature.getPreviousMissions().size(), CampaignSecondMainPopup::kShownWon);
}

} // namespace

void registerPopups() {
    static PopupCreator<CampaignSecondMainPopup> campaignSecondMainPopup{
        CampaignSecondMainPopup::getPageName()};
    static PopupCreator<CampaignSecondRewardPopup> campaignSecondRewardPopup{
        CampaignSecondRewardPopup::getPageName()};
}

// ---- Mission strip

unsigned CampaignSecondMainPopup::itemCount(size_t won, size_t queued) {
    const unsigned cards = queued == 0 ? 3u : queued < 3 ? unsigned(queued) + 2u : 5u;
    const unsigned missing = won < 3 ? 2u - unsigned(std::min<size_t>(won, 2)) : 0u;
    return cards - missing;
}

void CampaignSecondMainPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* screen = add(getRoot(), ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    const auto alive = getLivenessToken();
    add(screen, ui_lib::button::createIcon(
                    "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                    [alive, this] {
                        if (!alive.expired())
                            _close();
                    },
                    {34.0f, 32.0f}, false))
        ->setAlignAndAnchor(Align::TopRight, Align::Center);
    add(screen, ui_lib::button::createIcon(
                    "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                    [] {
                        HelpPopup::PopupParam param;
                        param.title = "IDS_CAMPAIGN_SECOND_INFO_TITLE";
                        param.text = "IDS_CAMPAIGN_SECOND_INFO_DESC";
                        PopupPage::show(HelpPopup::getPageName(), Params(param), nullptr);
                    },
                    {93.0f, 32.0f}, false))
        ->setAlignAndAnchor(Align::TopRight, Align::Center);
    mScroller = add(screen, ui_lib::empty::create("Scroller", glm::vec2(10.0f), glm::vec2(0.0f)));
    mScroller->setZOrder(20);
    mScroller->setSize({10.0f, 680.0f});
    mScroller->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ScreenWidth, true);

    Feature* feature = Feature::get();
    const size_t won = feature ? feature->getPreviousMissions().size() : 0;
    const size_t queued = feature ? feature->getNextMissions().size() : 0;
    const size_t shown = feature ? shownWon(*feature) : 0;
    const unsigned count = itemCount(won, queued);

    UIPDynamicScroller* scroller = mScroller->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Horizontal, 0);
    scroller->setItemCallback(
        [](UIElement* item, float fade) {
            for (const char* path : {"Container.Title", "Container.Battle"})
                if (UIElement* part = item->getChildByPath(path))
                    part->setFadeAlpha(fade, true);
        },
        kItemCallbackRange);
    scroller->setup(
        [alive, this, shown](unsigned index) {
            return alive.expired() ? nullptr : _createItem(index, index == shown, int(index) - int(shown));
        },
        [count](unsigned index) { return index < count; }, 0, false);

    if (feature) {
        mWinAnimation = shown > 0 && feature->getSavedData(kWinAnimationKey).getBool(false);
        feature->setSavedData(false, kWinAnimationKey);
    }
    scroller->scrollForced({float(shown - (mWinAnimation ? 1 : 0)) * kCardWidth, 0.0f});
}

UIElement* CampaignSecondMainPopup::_createItem(unsigned index, bool current, int offset) {
    UIElement* item =
        ui_lib::empty::create(std::to_string(index).c_str(), {kCardWidth, 670.0f}, glm::vec2(0.0f));
    item->setAlignAndAnchor(Align::Center, Align::Center);
    UIElement* container = add(item, ui_lib::empty::create("Container", glm::vec2(10.0f), glm::vec2(0.0f)));
    add(container, ui_lib::empty::create("o", glm::vec2(10.0f), glm::vec2(0.0f)))->setZOrder(2);

    const Feature* feature = Feature::get();
    const Feature::MissionInfo* mission = nullptr;
    if (feature) {
        const auto& won = feature->getPreviousMissions();
        const auto& queued = feature->getNextMissions();
        if (offset < 0 && won.size() >= size_t(-offset))
            mission = &won[won.size() - size_t(-offset)];
        else if (offset >= 0 && size_t(offset) < queued.size())
            mission = &queued[size_t(offset)];
    }
    if (!mission) {
        ui_lib::text::Info style;
        add(container, ui_lib::text::createLocalized("ComingSoon", "IDS_CAMPAIGN_SECOND_COMING_SOON",
                                                     {600.0f, -1.0f}, style, glm::vec2(0.0f), true));
        return item;
    }
    const std::string picture =
        std::string("campaign_second_item_") + gameAPI::countryToString(mission->country);
    add(container, ui_lib::image::create("Picture", picture.c_str(), {0.0f, -1.0f}))->setZOrder(4);
    if (offset > 0) {
        UIElement* dim = add(container, ui_lib::image::create("Dim", picture.c_str(), {0.0f, -1.0f}));
        dim->setZOrder(20);
        dim->getProp<UIPImage>()->setColor(0xFF000000u);
        dim->setAlpha(0.5f, false);
    }
    if (offset >= 0)
        add(container, units_logic::ui::lib::previewUnitsSquad(&mission->squad, nullptr, glm::vec2(0.0f),
                                                               1.0f, false, false));
    RewardInfo info{mission->getReward(), int32_t(mission->number)};
    add(container,
        ui_lib::button::info4(
            [info] { PopupPage::show(CampaignSecondRewardPopup::getPageName(), Params(info), nullptr); },
            {300.0f, -212.0f}))
        ->setZOrder(10);
    UIElement* title = add(container, ui_lib::image::create("Title", "_white_4x4_", {0.0f, -267.0f}));
    title->scaleToSize({648.0f, 40.0f}, false);
    title->getProp<UIPImage>()->setColor(0xFF000000u);
    title->setAlpha(0.5f, false);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S22;
    add(title, ui_lib::text::create("Text",
                                    (std::string(ui_tools::localize("IDS_COMMON_MISSION")) + " " +
                                     std::to_string(mission->number))
                                        .c_str(),
                                    {640.0f, -1.0f}, style, glm::vec2(0.0f), true));
    if (current)
        add(container,
            ui_lib::button::create("Battle", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
                                   "IDS_COMMON_BUTTON_TO_BATTLE", [] { startBattle(); }, {0.0f, 270.0f}));
    return item;
}

void CampaignSecondMainPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.HelpBtn", {0.0f, 50.0f}},
                     {"Screen.CloseBtn", {0.0f, 50.0f}},
                     {"Screen.Scroller", {0.0f, -50.0f}, true}},
                    nullptr, 0.3f);
}

void CampaignSecondMainPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.Scroller", {0.0f, 50.0f}}});
}

void CampaignSecondMainPopup::_onShowAnimFinished() {
    if (mWinAnimation && mScroller)
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(mScroller, 0))
            wrapper->addAffector(new DynamicScrollUIAffector(0.0f, 1.0f, kCardWidth));
    if (Feature* feature = Feature::get())
        war_base::ui::ModeMapPage::_showCampaignRequirementHint(*feature);
}

// ---- Reward

CampaignSecondRewardPopup::~CampaignSecondRewardPopup() {
    mReward = gameAPI::Reward();
}

bool CampaignSecondRewardPopup::_validateCreationParam(Params& params) {
    if (!params.holds<RewardInfo>())
        return false;
    const RewardInfo& info = params.getValue<RewardInfo>();
    mReward = info.reward;
    mMissionNumber = info.missionNumber;
    return true;
}

void CampaignSecondRewardPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(ui_lib::skin::kSmall);
    ui_tools::clearParents();
    paper->addChild(ui_lib::header::create(paper, "IDS_CAMPAIGN_SECOND_REWARD_TITLE",
                                           {{"&value", std::to_string(mMissionNumber), nullptr, false}}));
    ui_lib::text::Info style;
    style.color = ui_lib::paper::kTextColor;
    paper->addChild(ui_lib::text::createLocalized("Desc", "IDS_CAMPAIGN_SECOND_REWARD_DESC", {600.0f, -1.0f},
                                                  style, {0.0f, -65.0f}, true));
    if (UIElement* cards = ui_lib::reward::availableAt(mReward, {0.0f, 36.0f}, 0,
                                                       ui_lib::reward::LockedType::None, true, false, 0.45f))
        paper->addChild(cards);
    UIElement* ok = ui_lib::button::create("IDS_COMMON_BUTTON_OK",
                                           [alive = getLivenessToken(), this] {
                                               if (!alive.expired())
                                                   _close();
                                           },
                                           {0.0f, 60.0f});
    paper->addChild(ok);
    ok->setAlignAndAnchor(Align::BottomCenter, Align::Center);
}

} // namespace campaign_second::ui
