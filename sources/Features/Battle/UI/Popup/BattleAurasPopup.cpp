#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace battle::ui {

namespace {

using HeaderColor = ui_lib::header::Color;
using gameAPI::Unit;

constexpr glm::vec2 kSkinSize{616.0f, 617.0f};
constexpr float kRowWidth = 549.0f;
constexpr float kMinAuraRowHeight = 83.0f;
constexpr float kAuraRowPadding = 53.0f;
constexpr float kCardSpacing = 140.0f;
constexpr uint32_t kBonusColour = 0xFF114E00u;
constexpr uint32_t kGridColour = 0xFFD7C4A3u;
constexpr uint32_t kBlack = 0xFF000000u;

ui_lib::text::Info style(Font::Name font) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = Font::Size::S17;
    info.color = kBlack;
    return info;
}

// Player green, opponent red, any other side brown.
HeaderColor headerColour(int side) {
    return side == 0 ? HeaderColor::Green : side == 1 ? HeaderColor::Red : HeaderColor::Brown;
}

// The side's key of a pair; empty for other sides.
const char* bySide(int side, const char* player, const char* opponent) {
    return side == 0 ? player : side == 1 ? opponent : "";
}

UIElement* topLeft(UIElement* element) {
    element->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    return element;
}

UIElement* header(UIElement* scroller, int side, const char* title) {
    UIElement* made = ui_lib::header::create(scroller, headerColour(side), title, {}, nullptr);
    made->setZOrder(2);
    return topLeft(made);
}

// An empty side's line of text under a header.
UIElement* emptyText(const char* key) {
    UIElement* item = topLeft(ui_lib::empty::create(glm::vec2(10.0f, 100.0f), glm::vec2(0.0f)));
    if (*key)
        item->addChild(ui_lib::text::createLocalized(
            key, glm::vec2(500.0f, -2.0f), style(Font::Name::TahomaRegular), glm::vec2(0.0f), true));
    return item;
}

UIElement* spacer(const glm::vec2& size) {
    return topLeft(ui_lib::empty::create(size, glm::vec2(0.0f)));
}

UIElement* auraRow(const BattleAurasPopup::AuraEntry& aura) {
    UIElement* row =
        topLeft(ui_lib::empty::create("Aura", glm::vec2(kRowWidth, kMinAuraRowHeight), glm::vec2(0.0f)));
    float iconScale = 1.0f;
    const char* icon = units_logic::ui::lib::getAuraIcon(aura.type, iconScale);
    row->addChild(topLeft(ui_lib::image::create("Icon", icon, glm::vec2(45.0f, 43.0f), 1.0f)));
    row->addChild(topLeft(ui_lib::text::createWithUpdater(
        "Name", lib::getAuraName(aura.type, aura.level), glm::vec2(444.0f, 1000.0f),
        style(Font::Name::TahomaBold), glm::vec2(94.0f, 12.0f), false)));
    const String value = units_logic::ui::lib::formatAuraValue(aura.type, int(aura.level));
    UIElement* description = topLeft(ui_lib::text::createLocalized(
        "Desc", Unit::getAuraDescKey(aura.type).data(), {{"&value", value.data(), nullptr}},
        glm::vec2(444.0f, 1000.0f), style(Font::Name::TahomaBold), glm::vec2(94.0f, 42.0f), false));
    row->addChild(description);
    const float height = description->getSize().y + kAuraRowPadding;
    row->setSize(glm::vec2(kRowWidth, std::max(kMinAuraRowHeight, height)));
    return row;
}

UIElement* separator() {
    UIElement* item = topLeft(ui_lib::empty::create(glm::vec2(kRowWidth, 2.0f), glm::vec2(0.0f)));
    item->addChild(
        topLeft(ui_lib::line::create(glm::vec2(444.0f, 2.0f), glm::vec2(42.0f, 0.0f), 0xFFE6D0ACu, 1.0f)));
    return item;
}

UIElement* commanderCards(const BattleAurasPopup::Commanders& commanders) {
    UIElement* row = topLeft(ui_lib::empty::create("Cards", glm::vec2(10.0f, 220.0f), glm::vec2(0.0f)));
    float x = -0.5f * kCardSpacing * float(commanders.size() - 1);
    for (const std::shared_ptr<gameAPI::Commander>& commander : commanders) {
        UIElement* card = commanders_logic::ui::lib::card(commander, true, glm::vec2(x, 0.0f), 0.5f);
        x += kCardSpacing;
        if (!card)
            continue;
        card->getProp<UIPButton>()->setClickCallback([commander] {
            using commanders_logic::ui::CommanderEnemyInfoPopup;
            const CommanderEnemyInfoPopup::PopupParam param{
                CommanderEnemyInfoPopup::Plain, commanders_logic::ui::lib::CommanderInfo(commander.get())};
            PopupPage::show(CommanderEnemyInfoPopup::getPageName(), Page::Params(param), nullptr);
        });
        row->addChild(card);
    }
    return row;
}

// The bonuses of every commander summed by attribute (hp, dps, secondary
// dps) and specialisation (infantry, tank, artillery), as the grid shows them.
using BonusTable = uint32_t[3][3];

void sumBonuses(const BattleAurasPopup::Commanders& commanders, BonusTable& sum) {
    constexpr Unit::Attribute kAttributes[] = {Unit::Attribute(0), Unit::Attribute(1), Unit::Attribute(2)};
    for (const std::shared_ptr<gameAPI::Commander>& commander : commanders) {
        if (!commander)
            continue;
        const auto type = unsigned(gameAPI::Commander::getSpecialization(commander->getName()));
        if (type >= 3)
            continue;
        for (unsigned a = 0; a < 3; ++a)
            sum[a][type] = lib::addSaturated(
                sum[a][type], lib::toUnsignedSaturated(commander->getAttributeValue(kAttributes[a], 0)));
    }
}

UIElement* bonusGrid(const BattleAurasPopup::Commanders& commanders) {
    BonusTable sum{};
    sumBonuses(commanders, sum);
    UIElement* grid =
        topLeft(ui_lib::text_area::create("Bonuses", glm::vec2(kRowWidth, 122.0f), glm::vec2(0.0f)));
    for (const float y : {-29.0f, 0.0f, 29.0f})
        grid->addChild(ui_lib::line::createHorizontal(glm::vec2(0.0f, y), 545.0f, kGridColour, 1.0f));
    for (const float x : {-136.0f, 0.0f, 136.0f})
        grid->addChild(ui_lib::line::createVertical(glm::vec2(x, 0.0f), 118.0f, kGridColour, 1.0f));
    constexpr float kColumns[] = {-68.0f, 68.0f, 204.0f};
    constexpr float kRows[] = {-14.0f, 14.0f, 43.0f};
    const char* columnTitles[] = {
        "IDS_PERIODIC_EVENT_HUD_BUTTON_UNITS", "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_HP",
        "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_DMG", "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_DMG_SECONDARY"};
    const float columnX[] = {-204.0f, kColumns[0], kColumns[1], kColumns[2]};
    for (unsigned c = 0; c < 4; ++c)
        grid->addChild(ui_lib::text::createLocalized(columnTitles[c], glm::vec2(130.0f, -1.0f),
                                                     style(Font::Name::TahomaRegular),
                                                     glm::vec2(columnX[c], -43.0f), true));
    const char* rowTitles[] = {"IDS_UNITS_JOURNAL_INFANTRY", "IDS_UNITS_JOURNAL_TANK",
                               "IDS_UNITS_JOURNAL_ARTILLERY"};
    for (unsigned t = 0; t < 3; ++t) {
        grid->addChild(ui_lib::text::createLocalized(rowTitles[t], glm::vec2(130.0f, -1.0f),
                                                     style(Font::Name::TahomaBold),
                                                     glm::vec2(-204.0f, kRows[t]), true));
        for (unsigned a = 0; a < 3; ++a) {
            ui_lib::text::Info valueStyle = style(Font::Name::TahomaBold);
            const uint32_t value = sum[a][t];
            if (value != 0)
                valueStyle.color = kBonusColour;
            const String text("%s%u", value != 0 ? "+" : "", value);
            grid->addChild(ui_lib::text::create(String("Value_%u_%u", a, t).data(), text.data(),
                                                glm::vec2(130.0f, -1.0f), valueStyle,
                                                glm::vec2(kColumns[a], kRows[t]), true));
        }
    }
    return grid;
}

} // namespace

bool BattleAurasPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Info>())
        return false;
    const Info& info = params.getValue<Info>();
    mSide = info.side;
    mAuras = info.auras;
    mCommanders = info.commanders;
    return true;
}

void BattleAurasPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize);
    UIElement* scroller = ui_tools::placeInParent(ui_lib::scroller::createVertical(
        "Scroller", paper->getSize() - glm::vec2(0.0f, 38.0f), glm::vec2(0.0f)));
    _scrollerContent(scroller);
    ui_tools::clearParents();
}

void BattleAurasPopup::_scrollerContent(UIElement* scroller) {
    UIPScroller* items = scroller->getProp<UIPScroller>();
    items->addElement(header(
        scroller, mSide, bySide(mSide, "IDS_BATTLE_AURA_TITLE_PLAYER", "IDS_BATTLE_AURA_TITLE_OPPONENT")));
    if (mAuras.size() > 0) {
        for (unsigned i = 0; i < mAuras.size(); ++i) {
            if (i > 0)
                items->addElement(separator());
            items->addElement(auraRow(mAuras[i]));
        }
        items->addElement(spacer(glm::vec2(10.0f)));
    } else {
        items->addElement(
            emptyText(bySide(mSide, "IDS_BATTLE_AURA_EMPTY_PLAYER", "IDS_BATTLE_AURA_EMPTY_OPPONENT")));
    }
    items->addElement(header(
        scroller, mSide,
        bySide(mSide, "IDS_COMMANDERS_BATTLE_AURA_TITLE", "IDS_COMMANDERS_BATTLE_AURA_TITLE_OPPONENT")));
    if (mCommanders.empty()) {
        items->addElement(emptyText(
            bySide(mSide, "IDS_COMMANDERS_BATTLE_AURA_EMPTY", "IDS_COMMANDERS_BATTLE_AURA_EMPTY_OPPONENT")));
    } else {
        items->addElement(commanderCards(mCommanders));
        items->addElement(header(scroller, mSide, "IDS_COMMANDERS_BATTLE_AURA_ATTRIBUTES_TITLE"));
        items->addElement(spacer(glm::vec2(10.0f)));
        items->addElement(bonusGrid(mCommanders));
        items->addElement(spacer(glm::vec2(10.0f, 100.0f)));
    }
    items->arrangeItems(glm::vec2(0.0f), false);
}

void registerBattleAurasPopup() {
    static PopupCreator<BattleAurasPopup> battleAurasPopup{BattleAurasPopup::kPageName, {0, 0}};
}

} // namespace battle::ui
