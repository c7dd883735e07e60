#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderLevelUpLogic.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace commanders_logic::ui {
namespace {

using ResultCode = api::CommanderLevelUpLogic::ResultCode;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGreen = 0xFF114E00u;

ui_lib::hint::Factory powerHint() {
    return ui_lib::hint::hintFactory("IDS_COMMON_COMMANDER_POWER", "IDS_HINT_COMMON_COMMANDER_POWER", {});
}

UIElement* spacer(float side) {
    return ui_lib::empty::create("Spacer", glm::vec2(side), glm::vec2(0.0f));
}

UIElement* powerValue(const char* name, uint32_t power, uint32_t color) {
    UIElement* value = ui_lib::text::create(
        name, ui_tools::numberToString(power, true).data(), glm::vec2(120.0f, -1.0f),
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S25, color), glm::vec2(0.0f), false);
    value->setAnchor(3);
    return value;
}

} // namespace

void registerLevelUpPopup() {
    static PopupCreator<CommanderLevelUpPopup> commanderLevelUpPopup(CommanderLevelUpPopup::getPageName());
}

bool CommanderLevelUpPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mMode = param.mode;
    mCommanderUID = param.commanderUID;
    return true;
}

uint32_t CommanderLevelUpPopup::_computeLevels() const {
    if (mMode != 1)
        return 1;
    const api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    return logic ? logic->getAffordableLevelsCount(mCommanderUID) : 0;
}

UIElement* CommanderLevelUpPopup::_powerRow(uint32_t level, uint32_t levels) const {
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(mCommanderUID, false);
    const uint32_t powerNow = commander ? commander->getPower(level, commander->getTier()) : 0;
    const uint32_t powerNext = commander ? commander->getPower(level + levels, commander->getTier()) : 0;

    UIElement* row = ui_lib::empty::create("PowerRow", glm::vec2(10.0f), glm::vec2(0.0f, 119.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);

    UIElement* icon = ui_lib::image::create("Icon", "icon_power", glm::vec2(0.0f), 0.5f);
    icon->getProp<UIPHint>()->setContent(powerHint(), 3, glm::vec2(0.0f), glm::vec2(0.0f));
    row->addChild(icon);
    row->addChild(spacer(10.0f));
    const std::string label = std::string(ui_tools::localize("IDS_COMMON_COMMANDER_POWER")) + ":";
    UIElement* name = ui_lib::text::create(
        "TextName", label.c_str(), glm::vec2(150.0f, -1.0f),
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, kBlack), glm::vec2(0.0f), true);
    name->setAnchor(3);
    name->getProp<UIPHint>()->setContent(powerHint(), 3, glm::vec2(0.0f), glm::vec2(0.0f));
    name->getProp<UIPLayout>()->setMargins(3, 0, 0, 0);
    row->addChild(name);
    row->addChild(spacer(15.0f));
    row->addChild(powerValue("TextValue", powerNow, kBlack));
    row->addChild(spacer(15.0f));
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(0.0f));
    arrow->getProp<UIPImage>()->setColor(kGreen);
    row->addChild(arrow);
    row->addChild(spacer(15.0f));
    row->addChild(powerValue("TextNextValue", powerNext, kGreen));
    return row;
}

void CommanderLevelUpPopup::_onShow() {
    PopupPage::_onShow();
    mLevels = _computeLevels();
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(mCommanderUID, true);
    if (!commander) {
        _failCreation();
        return;
    }
    const uint32_t level = commander->getLevel();
    const uint32_t levels = mLevels;

    UIElement* paper = _createClosableFrame(glm::vec2(640.0f, 593.0f), true);
    UIElement* skin = getRoot()->getChild("Skin");
    skin->setPos(glm::vec2(0.0f, 16.0f), false);

    UIElement* header = ui_lib::header::create(paper, [level, levels](UIElement* text) {
        if (levels >= 2)
            ui_tools::changeText(
                text, ui_tools::localizeWithParams("IDS_UNITS_LEVEL_UP_MAX_LEVEL",
                                                   {{"&level", std::to_string(level + levels), {}, false}})
                          .c_str());
        else
            ui_tools::changeText(text, ui_tools::localize("IDS_UNITS_LEVEL_UP_NEXT_LEVEL"));
    });
    paper->addChild(header);
    paper->addChild(lib::orderLevelUpBlock(commander.get(), levels, glm::vec2(-159.0f, -37.0f)));
    UIElement* skills = lib::skillsList(commander.get(), levels, glm::vec2(147.0f, -126.0f), false, -4.0f);
    for (UIElement* row = skills->getFirstChild(); row; row = row->getNext()) {
        const UIPCustomData* data = row->findProp<UIPCustomData>();
        if (!data || data->getDataType() != UIPCustomData::Type::Int2)
            continue;
        for (const char* shown : {"TextNextValue", "Arrow"})
            if (UIElement* elem = row->getChild(shown))
                elem->setVisible(true);
    }
    paper->addChild(skills);
    paper->addChild(_powerRow(level, levels));
    paper->addChild(
        ui_lib::line::create("Line", glm::vec2(548.0f, 2.0f), glm::vec2(0.0f, 140.0f), 0xFFE6D0ACu, 1.0f));
    paper->addChild(
        ui_lib::text::createLocalized("TextCost", "IDS_COMMON_COST", glm::vec2(600.0f, 40.0f),
                                      ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, kBlack),
                                      glm::vec2(0.0f, 159.0f), true));
    const api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    const gameAPI::Resources price =
        logic ? logic->getLevelUpPrice(mCommanderUID, levels) : gameAPI::Resources();
    if (UIElement* cost = ui_lib::resources::costV2(price, true, glm::vec2(0.0f, 196.0f), true))
        paper->addChild(cost);

    UIElement* confirm = ui_lib::button::create(
        "IDS_COMMON_BUTTON_CONFIRM",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _levelUp();
        },
        glm::vec2(0.0f, 238.0f));
    skin->addChild(confirm);
    ui_tools::clearParents();
}

void CommanderLevelUpPopup::_levelUp() {
    api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    // The levels shown are the levels confirmed: a count recomputed here
    // could buy something the player never saw.
    const ResultCode result =
        logic ? logic->canLevelUp(mCommanderUID, mLevels) : ResultCode::CommanderNotFound;
    switch (result) {
    case ResultCode::Ok:
        logic->levelUp(mCommanderUID, mLevels);
        tolmar_fmod::playEvent("Unit_Level_Up");
        break;
    case ResultCode::NotEnoughResources:
        resource_tool::showNotEnoughtWarning(logic->getLevelUpPrice(mCommanderUID, mLevels));
        break;
    default:
        LOG_ERROR("Unknown error\n");
        break;
    }
    close();
}

} // namespace commanders_logic::ui
