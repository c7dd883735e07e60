#include "sources/Features/Battle/UI/VYX/VYXDebriefingDefeatPopup.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace battle::ui {

namespace {

namespace vyx_context = api::vyx_current_battle_context;
using AdsType = video_ads::api::VYXAdsLogic::AdsType;

constexpr unsigned kTopCentre = 1;
constexpr unsigned kBottomCentre = 7;
constexpr float kShowDelay = 0.5f;

ui_lib::text::Info boldWhite(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIElement* whiteStrip(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t colour,
                      float alpha) {
    UIElement* strip = ui_lib::image::create(name, "_white_4x4_", pos);
    strip->setSize(size);
    strip->getProp<UIPImage>()->setColor(colour);
    strip->setAlpha(alpha, false);
    strip->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ScreenWidth, true);
    return strip;
}

// A lost battle is the feature's to hear before it is played again.
void reportLoss() {
    if (api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        if (battlefield->isFinished())
            battlefield->sendBattleResult();
}

// The battle's VYX battlefield, null when there is none (or another kind).
api::VYXBattlefield* currentField() {
    return dynamic_cast<api::VYXBattlefield*>(api::Battlefield::findDefaultInstance());
}

} // namespace

VYXDebriefingDefeatPopup::~VYXDebriefingDefeatPopup() {
    mAdsCallback.reset();
}

bool VYXDebriefingDefeatPopup::_validateCreationParam(Params& params) {
    if (!params.holds<VYXBattlePage*>())
        return false;
    mRootPage = params.getValue<VYXBattlePage*>();
    return true;
}

void VYXDebriefingDefeatPopup::_onShow() {
    mBattleUIContext = BattleUIContext::getInstance();
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());

    UIElement* skin =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    skin->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    ui_tools::pushParent(skin);
    UIElement* back =
        ui_tools::placeInParent(whiteStrip("Back", {100.0f, 210.0f}, {0.0f, 19.0f}, 0xFF2B3F43u, 0.8f));
    ui_tools::pushParent(back);
    UIElement* header = whiteStrip("Header", {100.0f, 37.0f}, {0.0f, 0.0f}, 0xFF3E5459u, 0.9f);
    header->setAlign(kTopCentre);
    header->setAnchor(kBottomCentre);
    ui_tools::placeInParent(header);
    header->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_VYX_GEARS_COLLECTED", {800.0f, -1.0f},
                                                   boldWhite(Font::Size::S22), {0.0f, 0.0f}, true));

    UIElement* area = ui_tools::placeInParent(
        ui_lib::text_area::create("TextArea", ui_lib::text_area::Type(4), {195.0f, 80.0f}, {0.0f, -34.0f}));
    area->getProp<UIPScaledBg>()->setColor(0xFF000000u);
    area->setAlpha(0.1f, false);
    const api::VYXBattlefield* battlefield = currentField();
    const uint32_t gears = battlefield ? battlefield->getEarnedGears() : 0;
    area->addChild(ui_lib::image::create("Icon", "icon_gears", {-65.0f, 2.0f}));
    area->addChild(ui_lib::text::create("Text", ui_tools::numberToString(gears, true).data(), {150.0f, -1.0f},
                                        boldWhite(Font::Size::S46), {25.0f, -2.0f}, true));

    const std::weak_ptr<const int> alive = getLivenessToken();
    const video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (gears != 0 && !(ads ? ads->isClosedToPayer(false) : false)) {
        _addVideoOffer(gears);
    } else {
        UIElement* button = ui_lib::button::createColor1("IDS_COMMON_BUTTON_CONTINUE",
                                                         [this, alive] {
                                                             if (!alive.expired())
                                                                 _restartImpl();
                                                         },
                                                         {0.0f, 61.0f});
        ui_tools::placeInParent(button);
    }
    ui_tools::clearParents();
}

void VYXDebriefingDefeatPopup::_addVideoOffer(uint32_t gears) {
    const plist::Elem settings =
        video_ads::api::VideoAds::getRewardedFeaturesSettings().getElem("vyx_battle_videos_settings");
    const float factor = settings.getElem("campaign_mission_debriefing_ads_bonus").getFloat(1.0f);
    const int32_t minimum = settings.getElem("campaign_mission_debriefing_ads_min_bonus").getInt(1);
    const uint32_t bonus = vyx_rules::defeatVideoBonus(factor, minimum, gears);
    const uint64_t shown = uint64_t(gears) + bonus;
    const std::string label = ui_tools::localizeWithParams("IDS_BATTLE_VYX_COLLECT_X2",
                                                           {{"&value", std::to_string(shown), nullptr}});
    const std::weak_ptr<const int> alive = getLivenessToken();
    const video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    const bool ready = ads && ads->getShowState(AdsType::RewardX2) == video_ads::api::VYXAdsLogic::kCanShow;
    UIElement* button = ui_lib::button::createColor1(
        label.c_str(),
        [this, alive, ready, bonus] {
            if (alive.expired())
                return;
            if (ready)
                _watchVideo(bonus);
            else
                InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        },
        {0.0f, 61.0f});
    if (!ready)
        button->setSaturation(0.0f, true);
    ui_tools::placeInParent(button);

    UIElement* link = ui_lib::empty::create("Empty", {200.0f, 50.0f}, {0.0f, 0.0f});
    link->setAnchor(kTopCentre);
    link->setAlign(kBottomCentre);
    link->getProp<UIPButton>()->setClickCallback([this, alive] {
        if (!alive.expired())
            _restartImpl();
    });
    link->addChild(ui_lib::text::createLocalized("IDS_COMMON_BUTTON_CONTINUE", {800.0f, -1.0f},
                                                 boldWhite(Font::Size::S20), {0.0f, 0.0f}, true));
    ui_tools::placeInParent(link);
}

void VYXDebriefingDefeatPopup::_watchVideo(uint32_t bonus) {
    video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (!ads)
        return;
    const std::weak_ptr<const int> alive = getLivenessToken();
    mAdsCallback =
        std::make_shared<std::function<void(bool, float)>>([this, alive, bonus](bool success, float value) {
            if (alive.expired())
                return;
            if (success) {
                vyx_ads::recordDefeatBonusVideoWatched(value);
                vyx_context::setGears(lib::addSaturated(vyx_context::getGears(), bonus));
            }
            _restartImpl();
        });
    vyx_ads::showDefeatBonusVideo(*ads, mAdsCallback);
}

void VYXDebriefingDefeatPopup::_restartImpl() {
    if (!mBattleUIContext)
        return;
    VYXBattlePage* page = mRootPage;
    mBattleUIContext->restartAfterDefeat([page] {
        reportLoss();
        if (TOLMAR_SOFT_ASSERT(page))
            page->_restartBattle();
        else
            page_context::requestFeatureUpdate(api::BattleContext::get()->getFeature());
    });
}

void VYXDebriefingDefeatPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {UIEffectItem(kBackLayerName, glm::vec2(0.0f), false), UIEffectItem("Skin", glm::vec2(0.0f), false)},
        nullptr, kShowDelay);
}

void VYXDebriefingDefeatPopup::_onShowAnimFinished() {
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

void registerVYXDebriefingDefeatPopup() {
    static PopupCreator<VYXDebriefingDefeatPopup> vYXDebriefingDefeatPopup{
        VYXDebriefingDefeatPopup::getPageName(), {1, 1}};
}

} // namespace battle::ui
