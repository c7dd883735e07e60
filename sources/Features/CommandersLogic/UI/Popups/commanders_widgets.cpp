#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/saturating.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdint>
#include <string>
#include <vector>

namespace commanders_logic::ui::lib {
namespace {

using gameAPI::Commander;
using Attribute = gameAPI::Unit::Attribute;

constexpr uint32_t kPaperText = 0xFF282014u;
constexpr uint32_t kGreen = 0xFF114E00u;
constexpr uint32_t kBlack = 0xFF000000u;

ui_lib::text::Info textStyle(Font::Name font, uint32_t pointSize, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.pointSize = pointSize;
    info.color = color;
    return info;
}

void toast(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

CommanderInfo viewInfo(unsigned int uid, bool raiseTier) {
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(uid, true);
    CommanderInfo info(commander.get());
    if (raiseTier)
        info = CommanderInfo(info.name, Commander::Tier(static_cast<int>(info.tier) + 1), info.level);
    info.commander.reset();
    return info;
}

struct RowLook {
    std::string icon;
    std::string name;
    uint32_t from;
    uint32_t to;
    uint32_t valueSize;
    glm::vec2 pos;
    std::string hintTitle;
    std::string hintText;
    uint32_t hintPlacement;
};

UIElement* valueText(const char* name, uint32_t value, uint32_t size, uint32_t color, float x) {
    UIElement* text =
        ui_lib::text::create(name, std::to_string(value).c_str(), glm::vec2(100.0f, -1.0f),
                             textStyle(Font::Name::TahomaBold, size, color), glm::vec2(x, -1.0f), false);
    text->setAnchor(5);
    return text;
}

UIElement* promoteRow(const RowLook& row, PromoteItemType type) {
    UIElement* icon = ui_lib::image::create("Icon", row.icon.c_str(), row.pos, 0.5f);
    UIElement* name = ui_lib::text::create("TextName", row.name.c_str(), glm::vec2(200.0f, -1.0f),
                                           textStyle(Font::Name::TahomaRegular, 17, kPaperText),
                                           glm::vec2(25.0f, 0.0f), true);
    name->setAnchor(3);
    icon->addChild(name);
    if (type == PromoteItemType::Comparison) {
        const uint32_t color = row.from == row.to ? kBlack : kGreen;
        icon->addChild(valueText("TextFrom", row.from, row.valueSize, color, 304.0f));
        UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(333.0f, 0.0f));
        arrow->getProp<UIPImage>()->setColor(color);
        icon->addChild(arrow);
        icon->addChild(valueText("TextTo", row.to, row.valueSize, color, 474.0f));
    } else {
        const uint32_t color = type == PromoteItemType::Promoted ? kGreen : kBlack;
        icon->addChild(valueText("TextFrom", row.from, row.valueSize, color, 304.0f));
    }
    UIElement* touch = ui_lib::empty::create("Touch", glm::vec2(364.0f, 30.0f), glm::vec2(152.0f, 0.0f));
    touch->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(row.hintTitle.c_str(), row.hintText.c_str(), {}), row.hintPlacement,
        glm::vec2(0.0f), glm::vec2(0.0f));
    icon->addChild(touch);
    return icon;
}

} // namespace

UIElement* commandersAmountPanel(const glm::vec2& pos) {
    units_logic::ui::lib::SlotsPanel look;
    look.icon = "icon_commanders";
    look.hintKey = "IDS_COMMANDERS_INVENTORY_SLOTS_HINT";
    look.countShadow = false;
    if (const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getCommandersInventory()) {
        look.held = inventory->getCommanders().size();
        look.capacity = inventory->getCommanderSlots();
    }
    const api::CommandersLogic* logic = api::getCommandersLogic();
    if (logic && logic->hasNextSlotsPack())
        look.onAdd = [] { showBuyCommanderSlotsPopup(false, 1); };
    return units_logic::ui::lib::slotsAmountPanel(look, pos);
}

void showBuyCommanderSlotsPopup(bool withWarning, unsigned int slotsNeeded) {
    units_logic::ui::lib::SlotsSeller seller;
    seller.titleKey = "IDS_COMMANDERS_INVENTORY_SLOTS_TITLE";
    seller.warningKey = "IDS_COMMANDERS_INVENTORY_SLOTS_WARNING";
    seller.hasMorePacks = [] {
        const api::CommandersLogic* logic = api::getCommandersLogic();
        return logic && logic->hasNextSlotsPack();
    };
    seller.offer = [](unsigned needed, uint32_t& packs, uint32_t& slots, gameAPI::Resources& cost) {
        const api::CommandersLogic* logic = api::getCommandersLogic();
        return logic && logic->getPacksForSlots(needed, packs, slots, cost);
    };
    seller.canBuy = [](uint32_t packs) {
        const api::CommandersLogic* logic = api::getCommandersLogic();
        return logic && logic->canBuySlots(packs);
    };
    seller.buy = [](uint32_t packs) {
        api::CommandersLogic* logic = api::getCommandersLogic();
        return logic && logic->buySlots(packs);
    };
    units_logic::ui::lib::showBuySlotsPopup(seller, withWarning, slotsNeeded);
}

UIElement* summonPointsBar(const glm::vec2& pos) {
    uint32_t points = 0;
    uint32_t required = 0;
    if (api::CommanderSummonLogic* summon = api::getCommanderSummonLogic()) {
        points = summon->getSummonByPoints().getPoints();
        required = summon->getSummonByPoints().getRequiredPoints();
    }
    return units_logic::ui::lib::summonPointsBar(pos, "summon_commanders_cards", points, required);
}

UIElement* promoteCardItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    const CommanderInfo info = viewInfo(uid, type == PromoteItemType::Promoted);
    UIElement* wreath = ui_lib::wreath::create(pos, 1.05f);
    UIElement* holder = ui_lib::empty::create(glm::vec2(428.0f, 44.0f), glm::vec2(0.0f, -159.0f));
    wreath->addChild(holder);
    UIElement* header = ui_lib::header::create(holder, [info](UIElement* text) {
        const std::string title =
            localization_tool::getLocalizedName(info.name) + " <clr:" + getTierColorHex(info.tier) + ">(" +
            localization_tool::getLocalizedTierName(static_cast<unsigned>(info.tier)) + ")</clr>";
        ui_tools::changeText(text, title.c_str());
    });
    if (header) {
        header->setPos(glm::vec2(0.0f), true);
        header->setAlign(4);
        holder->addChild(header);
    }
    wreath->addChild(_card(info, true, glm::vec2(0.0f, -2.0f), 0.6f));
    return wreath;
}

UIElement* promoteAttributesList(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    const CommanderInfo from = viewInfo(uid, type == PromoteItemType::Promoted);
    const CommanderInfo to = viewInfo(uid, type == PromoteItemType::Comparison);
    UIElement* list = ui_lib::empty::create(glm::vec2(10.0f), pos);
    const auto attribute = [&](const CommanderInfo& info, Attribute which) {
        return gameAPI::saturating::toUnsigned(
            Commander::getAttributeValue(info.name, info.level, info.tier, which, {}));
    };
    std::vector<RowLook> rows = {
        {"icon_power", ui_tools::localize("IDS_COMMON_OVERALL_POWER"),
         Commander::getPower(from.name, from.tier, from.level),
         Commander::getPower(to.name, to.tier, to.level), 25, glm::vec2(-144.0f, 149.0f),
         "IDS_COMMON_UNIT_POWER", "IDS_HINT_COMMON_UNIT_POWER", 3},
        {"icon_att_level", ui_tools::localize("IDS_UNITS_INFO_MAX_LEVEL"), Commander::cfg_MaxLevel(from.tier),
         Commander::cfg_MaxLevel(to.tier), 20, glm::vec2(-144.0f, 180.0f), "IDS_UNITS_ATTRIBUTE_MAX_LEVEL",
         "IDS_HINT_UNITS_MAX_LEVEL", 3}};
    float y = 207.0f;
    for (Attribute which : {Attribute::Hp, Attribute::Dps, Attribute::DpsSecondary}) {
        const std::string icon = std::string("icon_att_") + gameAPI::Unit::attributeToString(which);
        const std::string name = localization_tool::getLocalizedName(which);
        rows.push_back({icon, name, attribute(from, which), attribute(to, which), 20, glm::vec2(-144.0f, y),
                        name, localization_tool::getLocalizedHint(which), 0});
        y += 27.0f;
    }
    for (const RowLook& row : rows)
        list->addChild(promoteRow(row, type));
    return list;
}

UIElement* promotePanel(unsigned int uid, PromoteItemType type, const glm::vec2& pos) {
    UIElement* panel = ui_lib::empty::create(glm::vec2(10.0f), pos);
    for (UIElement* child :
         {promoteCardItem(uid, type, glm::vec2(0.0f)), promoteAttributesList(uid, type, glm::vec2(0.0f))}) {
        child->setZOrder(0);
        panel->addChild(child);
    }
    return panel;
}

void openMilitaryAcademy(PopupListener* page) {
    war_base::api::WarBase* base = war_base::api::WarBase::get();
    const std::vector<war_base::api::Building*> academies =
        base ? base->getBuildings(war_base::api::Building::Type::MilitaryAcademy)
             : std::vector<war_base::api::Building*>{};
    if (academies.empty()) {
        toast("IDS_COMMANDERS_INFO_MILITARY_ACADEMY_NOT_BUILT");
        return;
    }
    const war_base::api::Building* academy = academies.front();
    PopupPage::show(
        war_base::ui::BuildingUpgradePopup::getPageName(),
        UniParam<1024u>(war_base::ui::BuildingUpgradePopup::PopupParam{
            war_base::ui::BuildingUpgradePopup::Mode::Upgrade, academy->getType(), academy->getId()}),
        page);
}

} // namespace commanders_logic::ui::lib
