#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace battle::ui {
namespace {

constexpr unsigned kUnitsStatsConfig = 65;
constexpr unsigned kTopLeft = 0;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kTopRight = 2;
constexpr uint32_t kLineColor = 0xE6D0ACu;
constexpr float kPointGap = 20.0f;

ui_lib::text::Info helpStyle(int lineLayout, Font::Size size) {
    ui_lib::text::Info style;
    style.size = size;
    style.color = 0xFF000000u;
    style.lineLayout = lineLayout;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIPLocalizable::FormatParam valueParam(int value) {
    UIPLocalizable::FormatParam param;
    param.tag = "&value";
    param.value = std::to_string(value);
    return param;
}

int factionBonus() {
    if (config::getNum() <= int(kUnitsStatsConfig))
        return 0;
    return plist::Elem(config::get(kUnitsStatsConfig)).getElem("faction_bonus").getInt(0);
}

// The running content of the scroller: each element top-centred, at y.
class Content {
public:
    explicit Content(UIElement* scroller) : mScroller(scroller) {}

    UIElement* add(UIElement* element, unsigned align = kTopCentre, unsigned anchor = kTopCentre) {
        element->setAlignAndAnchor(align, anchor);
        mScroller->getProp<UIPScroller>()->addElement(element);
        return element;
    }
    // "n." right of -280 and its description left of -276, both at y; y
    // then passes the description and the gap.
    void addPoint(int number, const char* keyFormat, float& y) {
        const ui_lib::text::Info style = helpStyle(1, Font::Size::S17);
        add(ui_lib::text::create((std::to_string(number) + ".").c_str(), {100.0f, -1.0f}, style, {-280.0f, y},
                                 false),
            kTopCentre, kTopRight);
        char key[64];
        std::snprintf(key, sizeof(key), keyFormat, number);
        UIElement* text = add(ui_lib::text::createLocalized(key, {576.0f, 0.0f}, style, {-276.0f, y}, false),
                              kTopCentre, kTopLeft);
        y += text->getSize().y + kPointGap;
    }

private:
    UIElement* mScroller;
};

void addFactionDiagram(Content& content, float y) {
    struct Badge {
        const char* image;
        gameAPI::Unit::Faction faction;
        glm::vec2 pos;
    };
    static constexpr Badge kBadges[] = {
        {"badge_germany", gameAPI::Unit::Faction(3), {-71.0f, -71.0f}},
        {"badge_united_kingdom", gameAPI::Unit::Faction(2), {71.0f, -71.0f}},
        {"badge_america", gameAPI::Unit::Faction(1), {71.0f, 71.0f}},
        {"badge_ussr", gameAPI::Unit::Faction(0), {-71.0f, 71.0f}},
    };
    UIElement* holder = content.add(ui_lib::empty::create({10.0f, 300.0f}, {0.0f, y}));
    for (const Badge& badge : kBadges) {
        UIElement* image = ui_lib::image::create(badge.image, badge.pos, 0.6f);
        const std::string name = localization_tool::getLocalizedName(badge.faction, 0);
        const std::string hint = localization_tool::getLocalizedHint(badge.faction, 0);
        image->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(name.c_str(), hint.c_str(), {}), 0,
                                              {0.0f, 10.0f}, glm::vec2(0.0f));
        holder->addChild(image);
    }
    struct Arrow {
        glm::vec2 pos;
        float degrees;
    };
    static constexpr Arrow kArrows[] = {
        {{0.0f, -74.0f}, 0.0f}, {{74.0f, 0.0f}, 90.0f}, {{0.0f, 74.0f}, 180.0f}, {{-74.0f, 0.0f}, 270.0f}};
    for (const Arrow& arrow : kArrows) {
        UIElement* image = ui_lib::image::create("change_param_arrow", arrow.pos, 1.0f);
        image->getProp<UIPImage>()->setColor(0xFF33291Au);
        image->getProp<UIPImage>()->setRotation(arrow.degrees);
        holder->addChild(image);
    }
}

} // namespace

void BattleHelpPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 593.0f}, false, {0.0f, 6.0f});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BATTLE_HELP_TITLE"));
    UIElement* scroller = ui_lib::scroller::createVertical({659.0f, 453.0f}, {0.0f, 22.0f});
    paper->addChild(scroller);
    Content content(scroller);

    float y = content
                  .add(ui_lib::text::createLocalized("IDS_BATTLE_HELP_FACTIONS_DESC",
                                                     {valueParam(factionBonus())}, {600.0f, -1.0f},
                                                     helpStyle(0, Font::Size::S17), {0.0f, 0.0f}, false))
                  ->getSize()
                  .y;
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (tutorial && tutorial->getCanBattleHelpReward()) {
        UIElement* button =
            ui_lib::button::createIconColor5("button_icon_reward", nullptr, {290.0f, y + 30.0f});
        UIElement* badge = UIPNotification::create({0.0f, 0.0f}, 0.4f);
        UIPNotification::setVisible(badge, true);
        badge->setAlign(kTopLeft);
        button->addChild(badge);
        button->getProp<UIPButton>()->setClickCallback([button] {
            tutorial_logic::api::TutorialLogic* logic = tutorial_logic::api::TutorialLogic::get();
            if (!logic)
                return;
            const gameAPI::Reward reward = logic->getBattleHelpReward();
            logic->collectBattleHelpReward();
            button->setVisible(false);
            PopupPage::show("RewardPopup", Params(reward), nullptr);
        });
        content.add(button);
    }
    addFactionDiagram(content, y);
    y += 300.0f;

    UIElement* separator = content.add(ui_lib::empty::create({10.0f, 20.0f}, {0.0f, y}));
    UIElement* line = ui_lib::line::create({629.0f, 2.0f}, {0.0f, 0.0f}, kLineColor, 1.0f);
    line->setAlignAndAnchor(kTopCentre, kTopCentre);
    separator->addChild(line);
    float c = y + kPointGap;
    for (int n = 1; n <= 4; ++n)
        content.addPoint(n, "IDS_BATTLE_HELP_BATTLEFIELD_%d", c);
    content.add(ui_lib::line::create({629.0f, 2.0f}, {0.0f, c}, kLineColor, 1.0f));
    c += kPointGap;
    c += content
             .add(ui_lib::text::createLocalized("IDS_COMMANDERS_BATTLE_HELP_TITLE", {600.0f, -1.0f},
                                                helpStyle(1, Font::Size::S20), {0.0f, c}, false))
             ->getSize()
             .y;
    UIElement* cards = content.add(ui_lib::empty::create({10.0f, 230.0f}, {0.0f, c}));
    using commanders_logic::ui::lib::CommanderInfo;
    using commanders_logic::ui::lib::KindTier;
    UIElement* main = commanders_logic::ui::lib::_card(
        CommanderInfo(gameAPI::Commander::Name(5), KindTier::Base), true, {0.0f, 0.0f}, 0.5f);
    main->setZOrder(10);
    cards->addChild(main);
    for (const auto& [name, x] : {std::pair{9, -99.0f}, std::pair{23, 99.0f}}) {
        UIElement* side = commanders_logic::ui::lib::_card(
            CommanderInfo(gameAPI::Commander::Name(name), KindTier::Base), true, {x, 0.0f}, 0.4f);
        side->multiplyAlpha(0.5f, true);
        cards->addChild(side);
    }
    c += 230.0f;
    c += content
             .add(ui_lib::text::createLocalized("IDS_COMMANDERS_BATTLE_HELP_DESC", {600.0f, 0.0f},
                                                helpStyle(1, Font::Size::S17), {-300.0f, c}, false),
                  kTopCentre, kTopLeft)
             ->getSize()
             .y +
         kPointGap;
    for (int n = 1; n <= 3; ++n)
        content.addPoint(n, "IDS_COMMANDERS_BATTLE_HELP_DESC_%d", c);
    scroller->getProp<UIPScroller>()->updateContent();
    ui_tools::popParent();
    ui_tools::popParent();
}

void registerHelpPopup() {
    static PopupCreator<BattleHelpPopup> battleHelpPopup(BattleHelpPopup::getPageName(), {0, 0});
}

} // namespace battle::ui
