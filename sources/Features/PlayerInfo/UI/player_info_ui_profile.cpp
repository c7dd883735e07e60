#include "sources/Features/PlayerInfo/UI/player_info_ui_profile.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/PlayerInfo/alliance.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace player_info::ui::lib {
namespace {

using Align = UIElement::Align;
using gameAPI::resource::Type;

constexpr float kCardScale = 0.28f;
constexpr float kCardHolderWidth = 78.0f;
constexpr size_t kBadgesWithoutScroll = 4;
constexpr uint32_t kValueColor = 0xFF282014u;
// The name and the powers stand at the avatar's right.
constexpr glm::vec2 kAvatarPos{-405.0f, -158.0f};

ui_lib::text::Info textStyle(Font::Size size, uint32_t color, Font::Name font = Font::Name::TahomaBold) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    return style;
}

UIElement* layoutRow(const char* name, const glm::vec2& pos) {
    UIElement* row = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    return row;
}

// Other players' names, servers and alliance titles are shown as written.
UIElement* plainText(const char* name, const std::string& text, float width, const ui_lib::text::Info& style,
                     const glm::vec2& pos) {
    UIElement* elem = ui_lib::text::create(name, "", {width, -1.0f}, style, pos, false);
    elem->getProp<UIPText>()->setPlainText(text);
    return elem;
}

void setHint(UIElement* elem, ui_lib::hint::Factory factory) {
    elem->getProp<UIPHint>()->setContent(std::move(factory), 3, glm::vec2(0.0f), glm::vec2(0.0f));
}

// A localized label with its value at its right end.
void addLabelledValue(UIElement* parent, const char* name, const char* key, const std::string& value,
                      float y) {
    UIElement* row = layoutRow(name, {14.0f, y});
    row->setAnchor(Align::CenterLeft);
    row->addChild(ui_lib::text::createLocalized(
        "Label", key, {300.0f, -1.0f}, textStyle(Font::Size::S17, 0xFF6B5A45u), glm::vec2(0.0f), false));
    row->addChild(ui_lib::empty::create(glm::vec2(6.0f), glm::vec2(0.0f)));
    row->addChild(
        plainText("Value", value, 300.0f, textStyle(Font::Size::S17, kValueColor), glm::vec2(0.0f)));
    parent->addChild(row);
}

void addPower(UIElement* parent, const char* name, const char* icon, uint64_t power, const char* hintTitle,
              const char* hintText, float y) {
    UIElement* row = layoutRow(name, kAvatarPos + glm::vec2(51.0f, y));
    row->setAnchor(Align::CenterLeft);
    row->addChild(ui_lib::image::create("Icon", icon, glm::vec2(0.0f), 0.35f));
    UIElement* value = ui_lib::text::create(
        "Value", ui_tools::numberToString(static_cast<unsigned long long>(power), false).data(),
        {200.0f, -1.0f}, textStyle(Font::Size::S17, kValueColor), glm::vec2(0.0f), false);
    setHint(value, ui_lib::hint::hintFactory(hintTitle, hintText, ui_lib::Params()));
    row->addChild(value);
    parent->addChild(row);
}

UIElement* addName(UIElement* parent, const ProfileInfo& info, PopupListener* listener) {
    auto openEditor = [listener] { PopupPage::show("SetNamePopup", listener); };
    UIElement* name = plainText("Name", info.displayName, 400.0f,
                                textStyle(Font::Size::S17, 0xFF000000u, Font::Name::TahomaBold),
                                kAvatarPos + glm::vec2(51.0f, -23.0f));
    name->setAnchor(Align::CenterLeft);
    name->getProp<UIPButton>()->setClickCallback(openEditor);
    name->getProp<UIPButton>()->setTouchPadding(glm::vec2(10.0f));
    UIElement* pencil =
        ui_lib::image::create("Edit", "player_edit_name_btn", {name->getSize().x / 2.0f + 16.0f, 0.0f});
    pencil->setSize({23.0f, 24.0f});
    UIPButton* button = pencil->getProp<UIPButton>();
    button->setHighlight(true);
    button->setTouchPadding(glm::vec2(10.0f));
    button->setClickCallback(openEditor);
    name->addChild(pencil);
    parent->addChild(name);
    return name;
}

// The own player's VIP icon and experience bar, beside and under the avatar
// like the name and the powers.
void addOwnProgress(UIElement* parent, const ProfileInfo& info) {
    parent->addChild(vip::ui::lib::icon(info.vipLevel, 0.3f, true, kAvatarPos + glm::vec2(367.0f, 0.0f)));
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile)
        return;
    const PlayerLevel& levels = profile->getPlayerLevel();
    const uint32_t maxLevel = levels.getMaxLevel();
    const uint32_t next = std::min(info.level + 1, maxLevel);
    const uint64_t maximum = levels.getRequiredExp(next);
    const uint64_t value = info.level < next ? info.experience : maximum;
    constexpr glm::vec2 kBarSize{339.0f, 23.0f};
    const glm::vec2 barPos = kAvatarPos + glm::vec2(129.0f, 64.0f);
    UIElement* bar = ui_lib::progress_bar::createColor2("ExpBar", kBarSize, barPos, true);
    ui_lib::progress_bar::initValue(value, maximum, bar);
    parent->addChild(bar);

    // The level the bar fills towards stands at its right end, clear of the
    // powers above it.
    constexpr float kLevelWidth = 80.0f;
    UIElement* level = ui_lib::text::createLocalized(
        "Level", "IDS_COMMON_LEVEL", {{"&level", std::to_string(next), nullptr, false}}, {kLevelWidth, -1.0f},
        textStyle(Font::Size::S15, 0xFFFFFFFFu),
        barPos + glm::vec2((kBarSize.x + kLevelWidth) / 2.0f + 10.0f, 0.0f), true);
    // The hint reads the level and experience when it opens.
    setHint(level, experienceHint);
    // White on the paper needs a dark plate under it.
    const Sprite* glyphs = level->getProp<UIPText>()->getTextSprite();
    const glm::vec2 textSize = glyphs ? glyphs->getSize() : level->getSize();
    UIElement* plate = ui_lib::text_area::createTinted("LevelPlate", textSize + glm::vec2(14.0f, 6.0f),
                                                       level->getPos(), 0xFF000000u, 0.6f);
    level->setZOrder(plate->getZOrder() + 1);
    parent->addChild(plate);
    parent->addChild(level);
}

void addAlliance(UIElement* parent, const ProfileInfo& info) {
    const gameAPI::Feature* alliances = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::Alliances);
    if (!alliances || !alliances->isUnlockConditionMet())
        return;
    UIElement* panel = ui_lib::image::create("Alliance", "alliance_profile_panel", {-227.0f, -22.0f});
    parent->addChild(panel);
    const ui_lib::text::Info white = textStyle(Font::Size::S17, 0xFFFFFFFFu);
    if (!info.alliance) {
        panel->setAlpha(0.7f, false);
        UIElement* league =
            ui_lib::image::create("League", "rating_arena_league_ascended", {-170.0f, 0.0f}, 0.6f);
        league->getProp<UIPImage>()->setColor(0xFF000000u);
        league->setAlpha(0.3f, false);
        panel->addChild(league);
        panel->addChild(ui_lib::text::createLocalized("NoAlliance", "IDS_ALLIANCES_PROFILE_HAS_NO_ALLIANCE",
                                                      {250.0f, -1.0f}, white, {45.0f, 0.0f}, true));
        return;
    }
    panel->addChild(rating_arena::ui::lib::createLeagueIcon(1, {-170.0f, 0.0f}, 0.6f));
    panel->addChild(ui_lib::text::createLocalized("Title", "IDS_ALLIANCES_PROFILE_ALLIANCE", {250.0f, -1.0f},
                                                  white, {45.0f, -39.0f}, true));
    panel->addChild(plainText("AllianceName", info.alliance->getTitle().data(), 250.0f,
                              textStyle(Font::Size::S20, 0xFFFFFFFFu), {45.0f, -10.0f}));
    if (!info.canVisitAlliance)
        return;
    ui_lib::text::Info link = textStyle(Font::Size::S15, 0xFF79E7FFu);
    link.underline = true;
    UIElement* visit = ui_lib::text::createLocalized("Visit", "IDS_ALLIANCES_PROFILE_VISIT_ALLIANCE",
                                                     {250.0f, -1.0f}, link, {45.0f, 30.0f}, true);
    UIPButton* button = visit->getProp<UIPButton>();
    button->setTouchPadding(glm::vec2(20.0f, 15.0f));
    button->setClickCallback([alliance = info.alliance] {
        PopupPage::show("AllianceInfoPopup", Page::Params(alliance), nullptr);
    });
    panel->addChild(visit);
}

bool hasBadges(const gameAPI::Resources& badges) {
    for (const auto& entry : badges.entries())
        if (entry.amount != 0)
            return true;
    return false;
}

void addBadges(UIElement* parent, const gameAPI::Resources& badges) {
    if (!hasBadges(badges))
        return;
    UIElement* title =
        ui_lib::text::createLocalized("BadgesTitle", "IDS_PROFILE_INFO_BADGES", {300.0f, -1.0f},
                                      textStyle(Font::Size::S17, 0xFF6B5A45u), {231.0f, -86.0f}, true);
    parent->addChild(title);
    const float lineLength = (434.0f - title->getSize().x) / 2.0f - 10.0f;
    for (const float x : {14.0f, 448.0f}) {
        UIElement* line = ui_lib::image::create("BadgesLine", "_white_4x4_", {x, -82.0f});
        line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
        line->setSize({lineLength, 2.0f});
        line->setAnchor(x < 231.0f ? Align::CenterLeft : Align::CenterRight);
        parent->addChild(line);
    }
    UIElement* row = layoutRow("Badges", {231.0f, -22.0f});
    size_t added = 0;
    const auto& entries = badges.entries();
    // The last badge of the list comes first.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->amount == 0)
            continue;
        UIElement* badgeElem = badge(entry->type, entry->amount, true, 1.0f);
        UIElement* holder =
            ui_lib::empty::create("BadgeHolder", badgeElem->getSize() + glm::vec2(4.0f), glm::vec2(0.0f));
        holder->addChild(badgeElem);
        row->addChild(holder);
        ++added;
    }
    if (added <= kBadgesWithoutScroll) {
        parent->addChild(row);
        return;
    }
    UIElement* scroller = ui_lib::scroller::create("BadgesScroller", {435.0f, 120.0f}, {231.0f, -22.0f});
    row->setPos(glm::vec2(0.0f), true);
    scroller->addChild(row);
    parent->addChild(scroller);
}

// The cards' holder with the card in it; the total power grows by the card's.
UIElement* cardHolder(UIElement* card) {
    UIElement* holder =
        ui_lib::empty::create("CardHolder", {kCardHolderWidth, card->getSize().y}, glm::vec2(0.0f));
    holder->addChild(card);
    return holder;
}

struct Squad {
    const char* title;
    float titleY;
    float rowY;
    float powerY;
};

template <class CommanderList, class Resolve>
void squadCards(UIElement* parent, const Squad& squad, const CommanderList& commanders,
                const std::vector<gameAPI::EquippedUnit>& units, Resolve resolveCommander) {
    UIElement* cards = ui_lib::empty::create("Cards", glm::vec2(10.0f), glm::vec2(0.0f));
    parent->addChild(cards);
    cards->addChild(ui_lib::text::createLocalized("Title", squad.title, {800.0f, 100.0f},
                                                  textStyle(Font::Size::S20, 0xFF6B5A45u),
                                                  {0.0f, squad.titleY}, true));
    if (units.empty())
        return;
    UIElement* row = layoutRow("Squad", {0.0f, squad.rowY});
    // Up to eleven powers of 32 bits each.
    uint64_t total = 0;
    size_t shownCommanders = 0;
    for (const auto& entry : commanders) {
        const gameAPI::Commander* commander = resolveCommander(entry);
        if (!commander)
            continue;
        const commanders_logic::ui::lib::CommanderInfo shown(commander);
        UIElement* card = commanders_logic::ui::lib::_card(shown, true, glm::vec2(0.0f), kCardScale);
        card->getProp<UIPButton>()->setClickCallback(
            [shown] { ui_lib::pages::showPopup("CommanderEnemyInfoPopup", UniParam<1024u>(shown)); });
        row->addChild(cardHolder(card));
        total += commander->getPower(commander->getLevel(), commander->getTier());
        ++shownCommanders;
    }
    if (shownCommanders > 0)
        row->addChild(ui_lib::empty::create(glm::vec2(22.0f), glm::vec2(0.0f)));
    for (const gameAPI::EquippedUnit& unit : units) {
        // The popup's unit keeps the copy alive, worn items included, after
        // the profile below it is gone.
        auto copy = std::make_shared<gameAPI::EquippedUnit>(unit);
        std::shared_ptr<gameAPI::Unit> shown(copy, &copy->getUnit());
        UIElement* card = units_logic::ui::lib::card(
            units_logic::ui::lib::UnitInfo(shown.get()), true, kCardScale, glm::vec2(0.0f),
            [shown] { ui_lib::pages::showPopup("UnitEnemyInfoPopup", UniParam<1024u>(shown)); });
        row->addChild(cardHolder(card));
        total += shown->getPower(shown->getLevel(), shown->getTier());
    }
    cards->addChild(row);

    UIElement* powerRow = layoutRow("Power", {0.0f, squad.powerY});
    powerRow->addChild(ui_lib::image::create("Icon", "icon_power", glm::vec2(0.0f), 0.5f));
    powerRow->addChild(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
    powerRow->addChild(ui_lib::text::create(
        "Value", ui_tools::numberToString(static_cast<unsigned long long>(total), false).data(),
        {300.0f, -1.0f}, textStyle(Font::Size::S20, kValueColor), glm::vec2(0.0f), false));
    cards->addChild(powerRow);
}

} // namespace

UIElement* experienceHint() {
    PlayerProfile* own = PlayerProfile::getInstance();
    if (!own)
        return ui_lib::title::create("", "", ui_lib::Params());
    const PlayerLevel& ownLevels = own->getPlayerLevel();
    const uint32_t ownLevel = ownLevels.getLevel();
    const uint32_t ownMax = ownLevels.getMaxLevel();
    const uint64_t required = ownLevels.getRequiredExp(std::min(ownLevel + 1, ownMax > 0 ? ownMax - 1 : 0));
    const uint64_t current =
        ownLevel < ownMax ? PlayerProfile::getResources().getAmount(Type::PlayerExp) : required;
    return ui_lib::title::create(localization_tool::getLocalizedName(Type::PlayerExp).c_str(),
                                 "IDS_PROFILE_HINT_EXP_NEW",
                                 {{"&level", std::to_string(ownLevel), nullptr, false},
                                  {"&max", std::to_string(required), nullptr, false},
                                  {"&cur", std::to_string(current), nullptr, false}});
}

UIElement* profileContent(UIElement* parent, const ProfileInfo& info, bool withCards,
                          PopupListener* listener) {
    UIElement* line = ui_lib::image::create("HeaderLine", "_white_4x4_", {0.0f, 39.0f});
    line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
    line->setSize({897.0f, 2.0f});
    parent->addChild(line);
    parent->addChild(avatar(info.avatar, avatarFrameByStage(info.stageIndex), info.level, kAvatarPos, 1.0f));
    UIElement* name = addName(parent, info, listener);
    addPower(parent, "OverallPower", "icon_power", info.overallPower, "IDS_COMMON_OVERALL_POWER",
             "IDS_HINT_COMMON_OVERALL_POWER", 8.0f);
    addPower(parent, "BasePower", "icon_power_base", info.basePower, "IDS_COMMON_BASE_POWER",
             "IDS_HINT_COMMON_BASE_POWER", 36.0f);
    if (info.isOwn)
        addOwnProgress(parent, info);
    // What the profile does not name is left out rather than shown as a default.
    if (!info.languageCode.empty())
        addLabelledValue(parent, "Language", "IDS_PROFILE_INFO_LANG", info.languageCode, -187.0f);
    if (!info.server.empty())
        addLabelledValue(parent, "Server", "IDS_PROFILE_INFO_SERVER", "SERV" + info.server, -157.0f);
    if (info.hasCampaignPlace) {
        char stage[32];
        std::snprintf(stage, sizeof(stage), "%u-%u", info.stageIndex + 1, info.mission);
        addLabelledValue(parent, "Stage", "IDS_PROFILE_INFO_STAGE", stage, -127.0f);
    }
    addAlliance(parent, info);
    addBadges(parent, info.badges);
    if (withCards)
        profileCardsContent(parent, info);
    return name;
}

void profileCardsContent(UIElement* parent, const ProfileInfo& info) {
    squadCards(parent, {"IDS_PROFILE_INFO_MAIN_SQUAD", 62.0f, 184.0f, 93.0f}, info.commanders, info.units,
               [](const gameAPI::Commander& commander) { return &commander; });
}

void profileFeatureCardsContent(UIElement* parent, const ProfileInfo& info) {
    squadCards(parent, {info.featureTitle.c_str(), 41.0f, 169.0f, 72.0f}, info.featureCommanders,
               info.featureUnits, [](const std::shared_ptr<gameAPI::Commander>& commander) {
                   return static_cast<const gameAPI::Commander*>(commander.get());
               });
}

} // namespace player_info::ui::lib
