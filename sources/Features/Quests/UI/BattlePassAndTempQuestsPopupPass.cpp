// The battle pass tabs of the programme popup: the checkpoint track with its
// free and premium cards, the points panel with its plus button, the premium
// header, and the premium purchase dialog.
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/UI/battle_pass_ui_tools.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace quests::ui {
namespace {

using Type = ui_event_tool::Type;
using battle_pass::api::BattlePass;
using pass_ui::style;
using VipAbility = vip::api::VipFacts::LevelAbility;

constexpr float kColumnStart = 85.0f;
constexpr float kColumnStep = 171.0f;
constexpr float kScrollShift = 105.5f;
constexpr float kDialogMinWidth = 604.0f;
constexpr float kDialogMaxWidth = 750.0f;
constexpr float kDialogGap = 10.0f;

// What the tab of each pass type shows.
struct PassLook {
    const char* freeIcon;
    const char* premiumIcon;
    const char* pointsIcon;
    gameAPI::resource::Type hintKind;
    // Null for a pass without a VIP line.
    const char* vipKey;
    VipAbility vipAbility;
    const char* dialogTitle;
    const char* dialogText;
    const char* listName;
};

const PassLook* lookOf(Type type) {
    static const PassLook kBattle{"quests_battle_pass_icon",
                                  "quests_battle_pass_premium_icon",
                                  "quests_battle_pass_points_icon",
                                  gameAPI::resource::Type(13),
                                  "IDS_BATTLE_PASS_MAIN_VIP",
                                  VipAbility::BattlePassReward,
                                  "IDS_BATTLE_PASS_PREMIUM_PASS_TITLE",
                                  "IDS_BATTLE_PASS_PREMIUM_PASS_DESC",
                                  "battle_pass"};
    static const PassLook kOil{"quests_oil_battle_pass_icon",
                               "quests_oil_battle_pass_premium_icon",
                               "quests_oil_battle_pass_points_icon",
                               gameAPI::resource::Type(22),
                               "IDS_OIL_BATTLE_PASS_MAIN_VIP",
                               VipAbility::OilBattlePassReward,
                               "IDS_OIL_BATTLE_PASS_PREMIUM_PASS_TITLE",
                               "IDS_OIL_BATTLE_PASS_PREMIUM_PASS_DESC",
                               "battle_pass_oil"};
    static const PassLook kGold{"quests_battle_pass_icon",
                                "quests_battle_pass_premium_icon",
                                "quests_battle_pass_points_icon",
                                gameAPI::resource::Type(13),
                                nullptr,
                                VipAbility::Num,
                                "IDS_BATTLE_PASS_PREMIUM_PASS_TITLE",
                                "IDS_GOLD_BATTLE_PASS_PREMIUM_PASS_DESC",
                                "battle_pass_gold"};
    switch (type) {
    case Type::BattlePass:
        return &kBattle;
    case Type::OilBattlePass:
        return &kOil;
    case Type::GoldBattlePass:
        return &kGold;
    default:
        return nullptr;
    }
}

UIElement* smallButton(ui_lib::button::Color color, const char* key, ui_lib::button::Callback tap,
                       const glm::vec2& pos) {
    return ui_lib::button::create("Button", ui_lib::button::Type::Small, color, key, std::move(tap), pos);
}

// The oil pass's points come from the periodic event: its building on the
// mode map, else the quest markers of the page below.
void leadToPeriodicEvent() {
    gameAPI::Feature* event = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::PeriodicEvent);
    if (!event || !lib::gotoModeMapBuilding(event))
        ui_lib::pages::updateActivePageQuestsMarkers();
}

UIElement* dialogText(const char* key, float y) {
    UIElement* text = ui_lib::text::createLocalized(
        key, {580.0f, 25.0f}, style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF282014u), {0.0f, y},
        false);
    ui_tools::setAlign(text, 1);
    ui_tools::setAnchor(text, 1);
    return text;
}

UIElement* dialogRewards(const gameAPI::Reward& reward, float y) {
    UIElement* row = ui_lib::reward::availableAt(reward, {0.0f, y}, 100, ui_lib::reward::LockedType::None,
                                                 true, false, 0.45f);
    ui_tools::setAlign(row, 1);
    ui_tools::setAnchor(row, 1);
    return row;
}

} // namespace

void BattlePassAndTempQuestsPopup::_createBattlePass() {
    BattlePass* pass = passOf(mType);
    const PassLook* look = lookOf(mType);
    if (!pass || !look || !pass->isActive())
        return;
    mItemTextKey = "IDS_BATTLE_PASS_MAIN_AMOUNT_POINTS";
    mSafeVipLevel = 0;
    mCollectHandler = [this](unsigned index, bool premium, UIElement* card) {
        _collectCheckpointReward(index, premium, card);
    };

    UIElement* paper = getRoot()->getChildByPath("Content.Skin.Paper");
    _createPassHeaders(paper, *pass);
    _createPointsPanel(paper, *pass);
    if (look->vipKey) {
        const uint32_t level = vip::api::VipFacts::getAbilityStartLevel(look->vipAbility, 1);
        paper->addChild(ui_lib::text::createLocalized(
            "VipLine", look->vipKey, {{"&level", std::to_string(level).c_str(), {}, false}}, {800.0f, 40.0f},
            style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF000000u), {0.0f, 207.0f}, true));
    }

    UIElement* track = ui_lib::scroller::create("Track", {734.0f, 455.0f}, {80.0f, -1.0f});
    track->setZOrder(110);
    paper->addChild(track);
    UIPScroller* scroller = track->getProp<UIPScroller>();
    const int count = pass->getCheckpointsCount();
    float target = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float x = kColumnStart + kColumnStep * float(i);
        UIElement* column =
            _createCheckpoint(mType, i, Position(pass_ui::positionOf(size_t(i), size_t(count))));
        ui_tools::setAlign(column, 3);
        column->setPos({x, 0.0f}, true);
        scroller->addElement(column);
        if (pass->getReward(i, false, false).isCollected())
            target = x - kScrollShift;
    }
    scroller->updateContent();
    scroller->scrollTo({target, 0.0f});
    pass->saveUpdateTimestamp();
}

void BattlePassAndTempQuestsPopup::_createPassHeaders(UIElement* paper, BattlePass& pass) {
    const PassLook* look = lookOf(mType);
    UIElement* free = ui_lib::text_area::create("FreeHeader", ui_lib::text_area::Type(0), {151.0f, 179.0f},
                                                {-372.0f, -132.0f});
    free->addChild(ui_lib::image::create("Icon", look->freeIcon, {0.0f, -4.0f}, 1.0f));
    paper->addChild(free);
    UIElement* premium = ui_lib::text_area::create("PremiumHeader", ui_lib::text_area::Type(0),
                                                   {151.0f, 179.0f}, {-372.0f, 103.0f});
    premium->addChild(ui_lib::image::create("Icon", look->premiumIcon, {0.0f, -24.0f}, 1.0f));
    paper->addChild(premium);
    if (!pass.isPremium()) {
        premium->addChild(smallButton(ui_lib::button::Color::Color0, "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM",
                                      [this] { _confirmBuyBattlePass(); }, {0.0f, 63.0f}));
    } else if (pass.getCurrentCheckpointIndex() >= 0) {
        ui_lib::button::Callback go;
        if (mType == Type::OilBattlePass)
            go = leadToPeriodicEvent;
        else
            go = [] {
                PopupPage::closeAllPopups();
                PopupPage::show("RestartingAndCampaignQuestsPopup", nullptr);
            };
        premium->addChild(smallButton(ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_COMPLETE",
                                      std::move(go), {0.0f, 63.0f}));
    }
}

void BattlePassAndTempQuestsPopup::_createPointsPanel(UIElement* paper, BattlePass& pass) {
    const PassLook* look = lookOf(mType);
    UIElement* panel =
        ui_lib::text_area::createTinted("Points", {145.0f, 32.0f}, {-369.0f, -15.0f}, 0xFF000000u, 0.5f);
    panel->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(look->hintKind), 1, {0.0f, -3.0f},
                                          glm::vec2(0.0f));
    paper->addChild(panel);
    UIElement* icon = ui_lib::image::create("Icon", look->pointsIcon, {-61.0f, 2.0f}, 1.0f);
    UIElement* glow = ui_lib::glow::create("Glow", {80.0f, 80.0f}, {-4.0f, -2.0f}, 0xFFDD8Cu, 1.0f);
    glow->setZOrder(-1);
    icon->addChild(glow);
    panel->addChild(icon);
    panel->addChild(ui_lib::text::create("Value", std::to_string(pass.getPoints()).c_str(), {70.0f, -1.0f},
                                         style(Font::Name::TahomaBold, Font::Size::S22, 0xFFFFFFFFu),
                                         glm::vec2(0.0f), true));
    if (pass.isBuyPointsTimeReached() && pass.getCurrentCheckpointIndex() >= 0) {
        const Type type = mType;
        UIElement* add = ui_lib::empty::create("AddBtn", {23.0f, 23.0f}, {56.0f, 1.0f});
        ui_tools::createButton(add, {23.0f, 23.0f}, "btn_plus_blue");
        add->setZOrder(2);
        UIPButton* button = add->getProp<UIPButton>();
        button->setTouchPadding({10.0f, 10.0f});
        button->setClickCallback([type] {
            PopupPage::show("BattlePassBuyPointsPopup", Page::Params(UniParam<1024u>(type)), nullptr);
        });
        panel->addChild(add);
    }
}

UIElement* BattlePassAndTempQuestsPopup::_createCheckpoint(Type type, int index, Position position) {
    UIElement* column = ui_lib::empty::create("Column", {170.0f, 10.0f}, glm::vec2(0.0f));
    BattlePass* pass = passOf(type);
    if (!lookOf(type) || !pass) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid battle pass type!", "type: '%d'", int(type));
        return column;
    }
    const gameAPI::Reward free = pass->getReward(index, false, false);
    const gameAPI::Reward premium = pass->getReward(index, true, false);
    const uint32_t bpp = pass->getCheckpointCondition(index);
    const uint32_t prevBpp = index > 0 ? pass->getCheckpointCondition(index - 1) : 0;
    const uint32_t points = pass->getPoints();
    const bool reached = points >= bpp;

    UIElement* freeCard = _createRewardItem(free, false, reached, false, unsigned(index));
    freeCard->setPos({0.0f, -131.0f}, true);
    column->addChild(freeCard);
    UIElement* premiumCard = _createRewardItem(premium, true, reached, !pass->isPremium(), unsigned(index));
    premiumCard->setPos({0.0f, 104.0f}, true);
    column->addChild(premiumCard);
    pass_ui::addTrackPieces(column, {position, reached, -9.0f, 395.0f, -14.0f, 147.0f, 69.0f, 12.0f});

    if (reached || points >= prevBpp) {
        const bool edge = position != Middle;
        UIElement* bar = ui_lib::progress_bar::createColor3("Bar", {edge ? 158.0f : 170.0f, 23.0f},
                                                            {position == First  ? 6.0f
                                                             : position == Last ? -6.0f
                                                                                : 0.0f,
                                                             -15.0f},
                                                            false, false);
        bar->setZOrder(4);
        float fill = 0.0f;
        if (reached)
            fill = 1.0f;
        else if (TOLMAR_SOFT_ASSERT(bpp > prevBpp))
            fill = float(points - prevBpp) / float(bpp - prevBpp);
        ui_lib::progress_bar::setFill(bar, fill);
        column->addChild(bar);
    }
    UIElement* label = ui_lib::text::createLocalized(
        "Label", mItemTextKey.c_str(), {{"&index", std::to_string(bpp).c_str(), {}, false}}, {800.0f, 40.0f},
        style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {0.0f, -16.0f}, true);
    label->setZOrder(4);
    column->addChild(label);
    return column;
}

void BattlePassAndTempQuestsPopup::_collectCheckpointReward(unsigned index, bool premium, UIElement* card) {
    BattlePass* pass = passOf(mType);
    if (!pass || !pass->canCollectReward(int(index), premium))
        return;
    const gameAPI::Reward reward = pass->getReward(int(index), premium, false);
    pass->collectReward(int(index), premium);
    if (!reward.isEmpty())
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
    pass_ui::showCollected(card);
}

void BattlePassAndTempQuestsPopup::_fitRewardsToWidth(const FitContext& context, UIElement* element,
                                                      int zOrderAdd) {
    if (element->getSize().x <= context.width)
        return;
    const glm::vec2 pos = element->getPos();
    UIElement* scroller =
        ui_lib::scroller::create("RewardsScroller", {context.width, element->getSize().y}, pos);
    ui_tools::setAlign(scroller, 1);
    ui_tools::setAnchor(scroller, 1);
    scroller->setZOrder(scroller->getZOrder() + zOrderAdd);
    context.parent->addChild(scroller);
    context.parent->removeChild(element);
    element->setPos(glm::vec2(0.0f), true);
    ui_tools::setAlign(element, 0);
    ui_tools::setAnchor(element, 0);
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    prop->addElement(element);
    prop->updateContent();
}

void BattlePassAndTempQuestsPopup::_confirmBuyBattlePass() {
    BattlePass* pass = passOf(mType);
    const PassLook* look = lookOf(mType);
    if (!pass || !look)
        return;
    gameAPI::Reward total;
    gameAPI::Reward available;
    const uint32_t points = pass->getPoints();
    for (int i = 0; i < pass->getCheckpointsCount(); ++i) {
        const gameAPI::Reward premium = pass->getReward(i, true, false);
        total.addReward(premium, true);
        if (points >= pass->getCheckpointCondition(i))
            available.addReward(premium, true);
    }

    UIElement* content = ui_lib::empty::create("PremiumContent", {kDialogMinWidth, 10.0f}, glm::vec2(0.0f));
    float y = 0.0f;
    const auto place = [&](UIElement* elem) {
        content->addChild(elem);
        y += elem->getSize().y;
        return elem;
    };
    place(dialogText(look->dialogText, y));
    y += kDialogGap;
    place(dialogText("IDS_BATTLE_PASS_PREMIUM_PASS_TOTAL_REWARD", y));
    y += kDialogGap;
    std::vector<UIElement*> rows{place(dialogRewards(total, y))};
    if (!available.isEmpty()) {
        y += kDialogGap;
        place(dialogText("IDS_BATTLE_PASS_PREMIUM_PASS_AVAILABLE_REWARD", y));
        y += kDialogGap;
        rows.push_back(place(dialogRewards(available, y)));
    }
    float width = kDialogMinWidth;
    for (const UIElement* row : rows)
        width = std::max(width, row->getSize().x);
    width = std::clamp(width, kDialogMinWidth, kDialogMaxWidth);
    for (size_t i = 0; i < rows.size(); ++i)
        _fitRewardsToWidth({width, content}, rows[i], i == 1 ? 100 : 0);
    content->setSize({width, y});

    YesNoDialog::DialogButton button(0, std::string(pass->getPremiumPriceText().data()),
                                     [alive = getLivenessToken(), this] {
                                         if (!alive.expired())
                                             _onBuyPremium();
                                         return YesNoDialog::CloseAnimated;
                                     });
    YesNoDialog::PopupParam param(0, String(look->dialogTitle), content, &button, 1, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(UniParam<1024u>(pointer)), nullptr);
    game_analytics::logViewItemList(look->listName, {pass->getProductId().data()});
}

void BattlePassAndTempQuestsPopup::_onBuyPremium() {
    BattlePass* pass = passOf(mType);
    if (!pass)
        return;
    if (const int error = int(pass->checkPremiumPurchase()); error != 0) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store may answer after the popup has closed: the pass takes the
    // premium all the same, and only a living popup plays and rebuilds.
    pass->buyPremium([alive = getLivenessToken(), this](bool success) {
        if (alive.expired())
            return;
        if (success)
            tolmar_fmod::playEvent("Premium_Battle_Pass_Unlock");
        _onSelectTab(mType);
    });
}

} // namespace quests::ui
