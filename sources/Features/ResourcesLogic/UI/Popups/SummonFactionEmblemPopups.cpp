#include "sources/Features/ResourcesLogic/UI/Popups/SummonFactionEmblemPopups.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <memory>
#include <string>

namespace resources_logic::ui {
namespace {

using api::ResourcesLogic;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;

constexpr Unit::Faction kFactions[] = {Unit::Faction::Ussr, Unit::Faction::America,
                                       Unit::Faction::UnitedKingdom, Unit::Faction::Germany};
constexpr float kColumnsLeft = -208.0f;
constexpr float kColumnStep = 139.0f;
constexpr uint32_t kSelectColor = 0xFF1DAF00u;

std::string emblemsDescription(const char* key, ResourceType setType) {
    return ui_tools::localizeWithParams(
        key, {summon_ui::param("&amount", std::to_string(ResourcesLogic::getEmblemCount(setType)))});
}

float columnX(Unit::Faction faction) {
    return kColumnsLeft + kColumnStep * static_cast<float>(faction);
}

ui_lib::text::Info stockStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

} // namespace

// ---- By random set

std::string SummonFactionEmblemByRandomSetPopup::_getDescription() {
    return emblemsDescription("IDS_RESOURCES_SUMMON_EMBLEMS_FROM_RANDOM_SET_DESC", getResource());
}

void SummonFactionEmblemByRandomSetPopup::_open() {
    ResourcesLogic* logic = ResourcesLogic::get();
    const ResourceType setType = getResource();
    const auto amount = static_cast<uint32_t>(getAmount());
    if (!logic || logic->checkSummonFactionEmblemsFromRandomSet(setType, amount) != 0)
        return;
    // The sets are spent and the emblems are the player's: the reward shows
    // even when this popup was closed before the answer.
    const std::weak_ptr<const int> alive = getLivenessToken();
    logic->summonFactionEmblemsFromRandomSet(
        setType, amount, [this, alive](const gameAPI::BaseSummonLogic::ResultInfo& result) {
            gameAPI::Reward reward;
            for (const gameAPI::ResourceInfo& entry : result.resources.entries())
                if (gameAPI::resource::isFactionEmblem(entry.type))
                    reward.addItem(gameAPI::RewardItem(entry.type, entry.amount), false);
            const Params params(reward);
            if (alive.expired())
                PopupPage::show("RewardPopup", params, nullptr);
            else
                _showRewardAndClose(params);
        });
}

// ---- By set

std::string SummonFactionEmblemBySetPopup::_getDescription() {
    return emblemsDescription("IDS_RESOURCES_SUMMON_EMBLEMS_FROM_SET_MAIN_DESC_2", getResource());
}

void SummonFactionEmblemBySetPopup::_open() {
    PopupPage::show(SummonFactionEmblemChoosePopup::getPageName(),
                    Params(SummonFactionEmblemChoosePopup::PopupParam{getResource(), getAmount()}), nullptr);
    _close();
}

// ---- Choose popup

bool SummonFactionEmblemChoosePopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mSetType = param.setType;
        mCount = param.count;
        return true;
    }
    if (params.holds<ResourceType>()) {
        mSetType = params.getValue<ResourceType>();
        mCount = 1;
        return true;
    }
    return false;
}

void SummonFactionEmblemChoosePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(696.0f, 481.0f), true);
    paper->addChild(
        ui_lib::header::create(paper->getParent(), "IDS_RESOURCES_SUMMON_EMBLEMS_FROM_SET_TITLE"));

    UIElement* content = ui_lib::empty::create("Content", glm::vec2(0.0f), glm::vec2(0.0f, 19.0f));
    paper->addChild(content);
    const uint64_t emblems =
        uint64_t{ResourcesLogic::getEmblemCount(mSetType)} * uint64_t(std::max(mCount, 0));
    for (Unit::Faction faction : kFactions)
        content->addChild(_createFactionColumn(faction, emblems));
    UIElement* select = ui_lib::text_area::createTinted("Select", glm::vec2(122.0f, 122.0f), glm::vec2(0.0f),
                                                        kSelectColor, 1.0f);
    select->setVisible(false);
    content->addChild(select);

    UIElement* pickUp = ui_lib::button::create(
        "Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1, "IDS_EQUIPS_SELECT_PICK_UP",
        [this] { _onPickUp(); }, glm::vec2(0.0f, 58.0f));
    pickUp->setAlign(7);
    pickUp->setDisabled(true, true);
    paper->getParent()->addChild(pickUp);
}

UIElement* SummonFactionEmblemChoosePopup::_createFactionColumn(Unit::Faction faction, uint64_t emblems) {
    const ResourceType emblem = ResourcesLogic::getEmblemOfFaction(faction);
    UIElement* column = ui_lib::empty::create(std::to_string(static_cast<int>(faction)).c_str(),
                                              glm::vec2(0.0f), glm::vec2(columnX(faction), 0.0f));
    if (UIElement* card = ui_lib::resources::createCard(emblem, emblems, glm::vec2(0.0f), 0.4f)) {
        card->getProp<UIPButton>()->setClickCallback([this, faction] { _selectFaction(faction); });
        column->addChild(card);
    }
    column->addChild(
        ui_lib::text::createLocalized("InStock", "IDS_RESOURCES_SUMMON_EMBLEMS_FROM_SET_IN_STOCK",
                                      glm::vec2(200.0f, 30.0f), stockStyle(), glm::vec2(0.0f, 75.0f), true));
    column->addChild(
        ui_lib::text::create("Owned", std::to_string(PlayerProfile::getResources().getAmount(emblem)).c_str(),
                             glm::vec2(200.0f, 30.0f), stockStyle(), glm::vec2(0.0f, 95.0f), true));
    return column;
}

void SummonFactionEmblemChoosePopup::_selectFaction(Unit::Faction faction) {
    mFaction = faction;
    UIElement* root = getRoot();
    if (UIElement* select = root->getChildByPath("Skin.Paper.Content.Select")) {
        select->setVisible(true);
        select->setPos(glm::vec2(columnX(faction), 0.0f));
    }
    if (UIElement* pickUp = root->getChildByPath("Skin.Button"))
        pickUp->setDisabled(false, true);
}

void SummonFactionEmblemChoosePopup::_onPickUp() {
    ResourcesLogic* logic = ResourcesLogic::get();
    const ResourceType setType = mSetType;
    const Unit::Faction faction = mFaction;
    const auto count = static_cast<uint32_t>(std::max(mCount, 0));
    if (!logic || logic->checkSummonFactionEmblemsFromSet(setType, count) != 0)
        return;
    if (!logic->summonFactionEmblemsFromSet(setType, faction, count))
        return;
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(ResourcesLogic::getEmblemOfFaction(faction),
                                       uint64_t{ResourcesLogic::getEmblemCount(setType)} * count),
                   false);
    // The reward opens over this popup, which closes at once: nothing below
    // reads a member.
    PopupPage::show("RewardPopup", Params(reward), nullptr);
    closeImmediately();
}

} // namespace resources_logic::ui
