#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderLevelUpLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitResetParams.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace commanders_logic::ui {
namespace {

struct Registration {
    Registration() { PopupPage::declarePointerParam<gameAPI::Commander>(); }
} gRegistration;

using ResultCode = api::CommanderLevelUpLogic::ResultCode;
using RiseCode = api::CommanderRisingLogic::ResultCode;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
const glm::vec2 kButtonPos{328.0f, 0.0f};

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = size;
    info.color = kWhite;
    return info;
}

UIElement* labelledButton(const char* name, ui_lib::button::Color color, const char* key,
                          ui_lib::button::Callback callback) {
    UIElement* button =
        ui_lib::button::create(name, ui_lib::button::Type::Normal, color, std::move(callback), kButtonPos);
    ui_lib::button::setText(key, Font::Size::S17, button, 1);
    return button;
}

void replaceChild(UIElement* parent, const char* name, UIElement* replacement) {
    if (UIElement* old = parent->getChild(name))
        old->destroy();
    parent->addChild(replacement);
}

ResultCode oneLevelCode(uint32_t uid) {
    const api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    return logic ? logic->canLevelUp(uid, 1) : ResultCode::CommanderNotFound;
}

} // namespace

void registerInfoPopup() {
    static PopupCreator<CommanderInfoPopup> commanderInfoPopup(CommanderInfoPopup::getPageName());
}

bool CommanderInfoPopup::_validateCreationParam(Params& params) {
    if (!mHeldCommander) {
        if (params.holds<gameAPI::Commander*>()) {
            const gameAPI::Commander* commander = params.getValue<gameAPI::Commander*>();
            mCommanderUid = commander ? commander->getUID() : 0;
        } else if (params.holds<std::shared_ptr<gameAPI::Commander>>()) {
            mHeldCommander = params.getValue<std::shared_ptr<gameAPI::Commander>>();
        } else {
            return false;
        }
    }
    if (mHeldCommander)
        mCommanderUid = mHeldCommander->getUID();
    return true;
}

std::shared_ptr<gameAPI::Commander> CommanderInfoPopup::_commander() const {
    if (mHeldCommander)
        return mHeldCommander;
    return mCommanderUid ? PlayerProfile::getCommander(mCommanderUid, false) : nullptr;
}

units_logic::ui::UnitsInventoryList* CommanderInfoPopup::_inventoryPopup() const {
    if (page_manager::getPopupsCount() < 2)
        return nullptr;
    Page* below = page_manager::getPopup(1, true);
    const String name = getPageNameWithSuffix(units_logic::ui::UnitsInventoryList::getPageName());
    if (!below || below->getName() != name.data())
        return nullptr;
    return dynamic_cast<units_logic::ui::UnitsInventoryList*>(below);
}

UIElement* CommanderInfoPopup::_paper() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper") : nullptr;
}

void CommanderInfoPopup::_onShow() {
    if (_listensCommanderEvents()) {
        regEvent<game_event::Id::CommanderRisen>(
            [this](unsigned uid) { _onCommanderEvent(game_event::Id::CommanderRisen, uid); });
        regEvent<game_event::Id::CommanderReset>(
            [this](unsigned uid) { _onCommanderEvent(game_event::Id::CommanderReset, uid); });
        regEvent<game_event::Id::CommanderLevelUp>(
            [this](unsigned uid) { _onCommanderEvent(game_event::Id::CommanderLevelUp, uid); });
        regEvent<game_event::Id::BuildingLevelRose>([this](war_base::api::Building* building) {
            if (building && building->getType() == war_base::api::Building::Type::MilitaryAcademy &&
                _hasButtons())
                _updateButtons();
        });
    }
    PopupPage::_onShow();
    UIElement* root = getRoot();
    if (_inventoryPopup()) {
        const auto step = [alive = getLivenessToken(), this](units_logic::ui::lib::DirectionType direction) {
            if (!alive.expired())
                _showNeighbour(static_cast<int>(direction));
        };
        root->addChild(units_logic::ui::lib::arrowButton(units_logic::ui::lib::DirectionType::Left, step));
        root->addChild(units_logic::ui::lib::arrowButton(units_logic::ui::lib::DirectionType::Right, step));
        _updateArrows();
    }
    const float skinHeight = _hasButtons() ? 593.0f : 522.0f;
    UIElement* paper =
        _createClosableFrame(glm::vec2(896.0f, skinHeight), _hasButtons(), glm::vec2(0.0f, 16.0f));
    ui_tools::clearParents();
    if (_showsUpgradeInfo())
        _createResourcesPanel({gameAPI::resource::Type::Gold, gameAPI::resource::Type::Money,
                               gameAPI::resource::Type::Oil, gameAPI::resource::Type::CommanderExp});
    if (_hasLockTab()) {
        mLockTab = ui_lib::button::createTabIconBase(
            ui_lib::button::TabSize::Size0, ui_lib::button::TabSide::Side0,
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onLockClicked();
            },
            "button_icon_reset", "LockTab", -192.0f);
        paper->addChild(mLockTab);
        _updateLockIcon();
    }
    if (_hasResetTab())
        paper->addChild(ui_lib::button::createTabIconBase(
            ui_lib::button::TabSize::Size0, ui_lib::button::TabSide::Side0,
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onResetClicked();
            },
            "button_icon_reset", "ResetTab", -107.0f));
    paper->addChild(ui_lib::empty::create("Params", glm::vec2(10.0f), glm::vec2(0.0f)));
    UIElement* skin = root->getChild("Skin");
    UIElement* buttons = ui_lib::empty::create("Buttons", glm::vec2(skin->getSize().x - 24.0f, 90.0f),
                                               glm::vec2(0.0f, 238.0f));
    buttons->setZOrder(10);
    skin->addChild(buttons);
    if (_hasButtons())
        _updateButtons();
    _updateTitle();
    _updateCard();
    _updateContent();
}

void CommanderInfoPopup::_updateTitle() {
    UIElement* paper = _paper();
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!paper || !commander)
        return;
    const lib::CommanderInfo info(commander.get());
    replaceChild(paper, "Header", ui_lib::header::create(paper, [info](UIElement* text) {
                     const std::string title =
                         localization_tool::getLocalizedName(info.name) +
                         " <clr:" + lib::getTierColorHex(info.tier) + ">(" +
                         localization_tool::getLocalizedTierName(static_cast<unsigned>(info.tier)) +
                         ")</clr>";
                     ui_tools::changeText(text, title.c_str());
                 }));
}

void CommanderInfoPopup::_updateCard() {
    UIElement* paper = _paper();
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!paper || !commander)
        return;
    UIElement* card = lib::card(commander.get(), true, glm::vec2(-291.0f, 27.0f), 1.0f);
    UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f), 1.0f);
    UIPImage* image = glow->getProp<UIPImage>();
    image->setColor(0xFFFFE950u);
    image->setAdditive(true);
    glow->setSize(glm::vec2(640.0f, 1033.6f));
    glow->setZOrder(3);
    glow->setAlpha(0.0f, true);
    card->addChild(glow);
    replaceChild(paper, "CommanderCard", card);
}

void CommanderInfoPopup::_updateContent() {
    UIElement* paper = _paper();
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    UIElement* params = paper ? paper->getChild("Params") : nullptr;
    if (!params || !commander)
        return;
    const lib::CommanderInfo info(commander.get());
    replaceChild(paper, "Order", lib::orderBlock(info, glm::vec2(-19.0f, 40.0f)));
    replaceChild(params, "SkillsList", lib::skillsList(info, 1, glm::vec2(284.0f, -95.0f), true, 0.0f));
    const uint32_t maxLevel =
        gameAPI::Commander::cfg_MaxLevel(gameAPI::Commander::getMaxTier(commander->getName()));
    if (_showsUpgradeInfo() && commander->getLevel() < maxLevel)
        _forEachSkillRow([](UIElement* row, int) {
            for (const char* shown : {"TextNextValue", "Arrow"})
                if (UIElement* elem = row->getChild(shown))
                    elem->setVisible(true);
        });
    replaceChild(params, "OverallPower", lib::powerRow(info, glm::vec2(152.0f, 183.0f)));
    UIElement* cost = getRoot()->getChildByPath("Skin.Buttons.UpgradeCost");
    const api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    if (!cost || !logic)
        return;
    cost->removeAllChildren(true);
    if (UIElement* panel =
            ui_lib::resources::costV2(logic->getLevelUpPrice(mCommanderUid, 1), true, glm::vec2(0.0f), true))
        cost->addChild(panel);
}

void CommanderInfoPopup::_forEachSkillRow(const std::function<void(UIElement* row, int index)>& visit) const {
    UIElement* list = getRoot() ? getRoot()->getChildByPath("Skin.Paper.Params.SkillsList") : nullptr;
    int index = 0;
    for (UIElement* row = list ? list->getFirstChild() : nullptr; row; row = row->getNext()) {
        const UIPCustomData* data = row->findProp<UIPCustomData>();
        if (data && data->getDataType() == UIPCustomData::Type::Int2)
            visit(row, index++);
    }
}

void CommanderInfoPopup::_updateArrows() {
    units_logic::ui::UnitsInventoryList* inventory = _inventoryPopup();
    if (!inventory)
        return;
    if (UIElement* left = getRoot()->getChild("Left"))
        left->setSaturation(inventory->getPrevUid(mCommanderUid) ? 1.0f : 0.0f, true);
    if (UIElement* right = getRoot()->getChild("Right"))
        right->setSaturation(inventory->getNextUid(mCommanderUid) ? 1.0f : 0.0f, true);
}

void CommanderInfoPopup::_updateLockIcon() {
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    UIElement* icon = mLockTab ? mLockTab->getChild("_icon") : nullptr;
    if (!_hasLockTab() || !commander || !icon)
        return;
    icon->getProp<UIPImage>()->setMaterial(commander->isLocked() ? "button_icon_lock" : "button_icon_unlock",
                                           true);
}

void CommanderInfoPopup::_onLockClicked() {
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    api::CommandersLogic* logic = api::getCommandersLogic();
    if (!commander || !logic)
        return;
    const bool wasLocked = commander->isLocked();
    logic->setCommanderLocked(mCommanderUid, !wasLocked);
    InGameNotification::show(ui_tools::localize(wasLocked ? "IDS_UNITS_INFO_NOTIFY_AFTER_UNLOCK"
                                                          : "IDS_UNITS_INFO_NOTIFY_AFTER_LOCK"));
    tolmar_fmod::playEvent(commander->isLocked() ? "Unit_Lock" : "Unit_Unlock");
    _updateLockIcon();
}

void CommanderInfoPopup::_onResetClicked() {
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!commander)
        return;
    if (commander->isLocked()) {
        InGameNotification::show(ui_tools::localize("IDS_COMMANDERS_INFO_NOTIFY_AFTER_LOCK"));
        return;
    }
    if (commander->getLevel() == 1) {
        InGameNotification::show(ui_tools::localize("IDS_COMMANDERS_INFO_NOTIFY_CANT_RESET_FIRST_LEVEL"));
        return;
    }
    PopupPage::show(units_logic::ui::UnitResetParams::getPageName(),
                    Params(units_logic::ui::UnitResetParams::PopupParam{0, nullptr, commander.get()}),
                    nullptr);
}

void CommanderInfoPopup::_showNeighbour(int direction) {
    const units_logic::ui::UnitsInventoryList* inventory = _inventoryPopup();
    if (!inventory)
        return;
    const uint32_t uid =
        direction == 1 ? inventory->getNextUid(mCommanderUid) : inventory->getPrevUid(mCommanderUid);
    if (uid == 0)
        return;
    mCommanderUid = uid;
    if (_hasButtons())
        _updateButtons();
    _updateLockIcon();
    _updateTitle();
    _updateCard();
    _updateContent();
    _updateArrows();
}

void CommanderInfoPopup::_updateButtons() {
    UIElement* buttons = getRoot() ? getRoot()->getChildByPath("Skin.Buttons") : nullptr;
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    if (!buttons)
        return;
    buttons->removeAllChildren(true);
    mMaxHint = nullptr;
    mUpgradeButton = nullptr;
    if (!commander)
        return;
    switch (oneLevelCode(mCommanderUid)) {
    case ResultCode::AcademyLevelTooLow: {
        const unsigned needed = war_base::api::MilitaryAcademyBuilding::getRequiredLevelForCommanderLevel(
            commander->getLevel() + 1);
        buttons->addChild(ui_lib::text::createLocalized(
            "Warning", "IDS_COMMANDERS_INFO_MILITARY_ACADEMY_WARNING",
            {{"&level", std::to_string(needed), {}, false}}, glm::vec2(400.0f, -2.0f),
            textStyle(Font::Size::S17), glm::vec2(0.0f), true));
        buttons->addChild(labelledButton("AcademyButton", ui_lib::button::Color::Color1,
                                         "IDS_COMMANDERS_INFO_MILITARY_ACADEMY_BUTTON",
                                         [] { lib::openMilitaryAcademy(nullptr); }));
        break;
    }
    case ResultCode::MaxLevelReached: {
        const api::CommanderRisingLogic* rising = api::getCommanderRisingLogic();
        const RiseCode rise = rising ? rising->checkRise(mCommanderUid, false) : RiseCode::CommanderNotFound;
        if (rise == RiseCode::Ok || rise == RiseCode::AcademyLevelTooLow) {
            const uint32_t uid = mCommanderUid;
            buttons->addChild(
                labelledButton("RiseButton", ui_lib::button::Color::Color2, "IDS_UNITS_INFO_NEW_TIER", [uid] {
                    PopupPage::show(units_logic::ui::PromotePopupParams::getPageName(),
                                    Params(units_logic::ui::PromotePopupParams::PopupParam{uid, 1}), nullptr);
                }));
        } else if (rise == RiseCode::CannotRise) {
            UIElement* text = ui_lib::text::createLocalized(
                "MaxLevel", "IDS_UNITS_INFO_MAX_LEVEL", glm::vec2(400.0f, -1.0f), textStyle(Font::Size::S25),
                glm::vec2(400.0f, 0.0f), true);
            text->setAnchor(UIElement::Anchor::CenterRight);
            buttons->addChild(text);
        }
        break;
    }
    default:
        _buildUpgradeArea(buttons);
        break;
    }
}

void CommanderInfoPopup::_buildUpgradeArea(UIElement* buttons) {
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    mUpgradeNotification = false;
    if (inventory && oneLevelCode(mCommanderUid) == ResultCode::Ok) {
        const std::vector<uint32_t> candidates = inventory->getCommandersToLevelUp(true);
        mUpgradeNotification =
            std::find(candidates.begin(), candidates.end(), mCommanderUid) != candidates.end();
    }
    if (mUpgradeNotification)
        buttons->addChild(ui_lib::level_up::upgradeBanner());
    buttons->addChild(ui_lib::empty::create("UpgradeCost", glm::vec2(10.0f), glm::vec2(105.0f, 0.0f)));
    mUpgradeButton =
        labelledButton("UpgradeButton", ui_lib::button::Color::Color0, "IDS_UNITS_INFO_NEW_LEVEL", nullptr);
    ui_lib::level_up::setHoldHandler(mUpgradeButton, getLivenessToken(), [this] { _startHold(); },
                                     [this] { _stopHold(false); });
    buttons->addChild(mUpgradeButton);

    mMaxHint = ui_lib::button::create(
        "MaxHint", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onMaxHint();
        },
        glm::vec2(0.0f, -90.0f));
    ui_lib::button::setText("IDS_COMMON_MAX", Font::Size::S17, mMaxHint, 1);
    ui_lib::level_up::dressMaxHint(mMaxHint);
    mUpgradeButton->addChild(mMaxHint);
    _updateContent();
}

void CommanderInfoPopup::_onMaxHint() {
    tolmar_fmod::playEvent("Unit_Level_Up_Max");
    PopupPage::show(CommanderLevelUpPopup::getPageName(),
                    Params(CommanderLevelUpPopup::PopupParam{1, mCommanderUid}), nullptr);
    _hideMaxHint();
}

void CommanderInfoPopup::_hideMaxHint() {
    if (mMaxHint)
        mMaxHint->setVisible(false);
}

void CommanderInfoPopup::_startHold() {
    mHold.start(kRepeatsBeforeHint);
}

void CommanderInfoPopup::_stopHold(bool noTap) {
    const bool wasHolding = mHold.isActive();
    const bool tap = mHold.stop() && !noTap;
    // Silent: the release it would send comes back here.
    if (wasHolding && mUpgradeButton)
        mUpgradeButton->getProp<UIPButton>()->cancelPress(true);
    if (tap)
        _levelUp();
}

bool CommanderInfoPopup::_onUpdate(float step) {
    mHold.update(step, [this] { _levelUp(); });
    return true;
}

void CommanderInfoPopup::_levelUp() {
    const std::shared_ptr<gameAPI::Commander> commander = _commander();
    api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
    if (!commander || !logic)
        return;
    switch (logic->canLevelUp(mCommanderUid, 1)) {
    case ResultCode::Ok: {
        const uint32_t level = commander->getLevel();
        if (gameAPI::Commander::getOrderLevel(level + 1) > gameAPI::Commander::getOrderLevel(level)) {
            if (mHold.isActive()) {
                mHold.dropTap();
                _stopHold(false);
                if (_hasButtons())
                    _updateButtons();
            }
            PopupPage::show(CommanderLevelUpPopup::getPageName(),
                            Params(CommanderLevelUpPopup::PopupParam{0, mCommanderUid}), nullptr);
            return;
        }
        const bool holding = mHold.isActive();
        logic->levelUp(mCommanderUid, 1);
        if (holding && mHold.countLevel() && mMaxHint &&
            logic->getAffordableLevelsCount(mCommanderUid) >= kLevelsForHint)
            mMaxHint->setVisible(true);
        tolmar_fmod::playEvent("Unit_Level_Up");
        return;
    }
    case ResultCode::NotEnoughResources:
        resource_tool::showNotEnoughtWarning(logic->getLevelUpPrice(mCommanderUid, 1));
        break;
    default:
        LOG_ERROR("Unknown error\n");
        break;
    }
    if (mHold.isActive())
        _stopHold(true);
}

void CommanderInfoPopup::_onCommanderEvent(game_event::Id id, uint32_t uid) {
    if (uid != mCommanderUid)
        return;
    switch (id) {
    case game_event::Id::CommanderRisen:
        closeImmediately();
        return;
    case game_event::Id::CommanderReset:
        _updateCard();
        _updateContent();
        if (_hasButtons())
            _updateButtons();
        return;
    case game_event::Id::CommanderLevelUp: {
        const api::CommanderLevelUpLogic* logic = api::getCommanderLevelUpLogic();
        // The level-up that ends the hold was the press's own: no tap follows.
        if (logic && logic->checkLevelUp(mCommanderUid, 1) != ResultCode::Ok) {
            _stopHold(true);
            if (_hasButtons())
                _updateButtons();
        }
        _startLevelUpFirstFX();
        if (mUpgradeNotification && oneLevelCode(mCommanderUid) != ResultCode::Ok) {
            mUpgradeNotification = false;
            if (UIElement* panel = getRoot()->findChild("UpgradeButtonNotification"))
                panel->destroy();
        }
        return;
    }
    default:
        return;
    }
}

bool CommanderInfoPopup::_processInputEvent(InputEvent& touch) {
    // Looked at before the elements: the skin and the screen button take
    // every touch, so none would be left over to dismiss the hint.
    if (ui_lib::level_up::dismissesHint(mMaxHint, touch))
        _hideMaxHint();
    return PopupPage::_processInputEvent(touch);
}

void CommanderInfoPopup::_onShowAnimFinished() {
    video_ads::ui::lib::tryShowMegaForceAd(0, nullptr, false);
}

void CommanderInfoPopup::_onClose() {
    _destroyFXWrappers();
    mHeldCommander.reset();
}

} // namespace commanders_logic::ui
