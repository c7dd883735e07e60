#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace units_logic::ui {
namespace {

struct Registration {
    Registration() { PopupPage::declarePointerCarrier<UnitResetPopup::PopupParam>(); }
} gRegistration;

using gameAPI::RewardItem;

constexpr float kCardScale = 0.36f;
constexpr glm::vec2 kFirstCard{110.0f, 57.0f};
constexpr float kScrollerBottom = 200.0f;

// Titles and descriptions by type; other types show none.
const char* titleKey(int type) {
    static const char* const kTitles[] = {"IDS_UNITS_RESET_TITLE", "IDS_UNITS_FIRE_TITLE"};
    return type == 0 || type == 1 ? kTitles[type] : "";
}
const char* descriptionKey(int type) {
    static const char* const kDescriptions[] = {"IDS_UNITS_RESET_DESC", "IDS_UNITS_FIRE_DESC"};
    return type == 0 || type == 1 ? kDescriptions[type] : "";
}

commanders_logic::api::CommanderResetLogic* commanderResetLogic() {
    return commanders_logic::api::getCommanderResetLogic();
}

uint64_t goldOf(const gameAPI::Resources& cost) {
    uint64_t gold = 0;
    for (const auto& entry : cost.entries())
        if (entry.type == gameAPI::resource::Type::Gold)
            gold += entry.amount;
    return gold;
}

bool covered(const gameAPI::Resources& cost) {
    return PlayerProfile::getResources().hasEnough(cost, false);
}

// The card of one returned item, a button opening its info popup when it is
// an item; null for a kind the popup does not show.
UIElement* itemCard(const RewardItem& item) {
    switch (item.getType()) {
    case RewardItem::Type::Resource: {
        const gameAPI::ResourceInfo& resource = item.getResource();
        UIElement* card =
            ui_lib::resources::createCard(resource.type, resource.amount, glm::vec2(0.0f), kCardScale);
        card->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(resource.type), UIPHint::Align(3),
                                             glm::vec2(0.0f), glm::vec2(0.0f));
        return card;
    }
    case RewardItem::Type::Equipment: {
        const gameAPI::Equip::Info info = item.getEquip();
        UIElement* card = equip_logic::ui::lib::card(equip_logic::ui::lib::EquipInfo(info), false, kCardScale,
                                                     glm::vec2(0.0f), 1);
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show("EquipInfoPopup", Page::Params(info), nullptr); });
        return card;
    }
    case RewardItem::Type::Medal: {
        const gameAPI::Medal::Info info = item.getMedal();
        UIElement* card = medal_logic::ui::lib::card(info, false, true, glm::vec2(0.0f), 1, kCardScale);
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show("MedalInfoPopup", Page::Params(info), nullptr); });
        return card;
    }
    default:
        return nullptr;
    }
}

UIElement* placedAt(UIElement* elem, const glm::vec2& pos) {
    elem->setAlignHV(UIElement::AlignH::Left, UIElement::AlignV::Top);
    elem->setPos(pos, true);
    return elem;
}

} // namespace

UnitResetPopup::Layout UnitResetPopup::layoutFor(float descriptionHeight) {
    const float o = descriptionHeight + 30.0f;
    // A description taller than the room leaves an empty scroller at the
    // bottom, not one of a negative height.
    const float height = std::max(0.0f, 360.0f - o);
    return {o / 2.0f - 160.0f, glm::vec2(0.0f, kScrollerBottom - height / 2.0f), glm::vec2(659.0f, height)};
}

glm::vec2 UnitResetPopup::cardPosition(int index) {
    return kFirstCard +
           glm::vec2(kCardStep * float(index % kCardsPerRow), kCardStep * float(index / kCardsPerRow));
}

glm::vec2 UnitResetPopup::marginPosition(int count) {
    const int lastRow = count <= 0 ? 0 : (count - 1) / kCardsPerRow;
    return kFirstCard + glm::vec2(0.0f, kCardStep * float(lastRow) + kFirstCard.y);
}

bool UnitResetPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    // The objects are read here only: a unit fired elsewhere would leave a pointer dangling.
    mType = param.type;
    mUnitUID = param.unit ? param.unit->getUID() : 0;
    mCommanderUID = !param.unit && param.commander ? param.commander->getUID() : 0;
    return true;
}

gameAPI::Reward UnitResetPopup::_reward() const {
    const api::UnitResetAndFireLogic* units = api::getUnitResetAndFireLogic();
    if (mUnitUID) {
        const uint32_t uid = mUnitUID;
        if (!units)
            return {};
        if (mType == 0)
            return units->getResetReward(uid);
        if (mType == 1 && units->canFire(uid))
            return units->getFireReward(uid);
        return {};
    }
    const commanders_logic::api::CommanderResetLogic* commanders = commanderResetLogic();
    if (mCommanderUID && mType == 0 && commanders)
        return commanders->getResetRefund(mCommanderUID);
    return {};
}

void UnitResetPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(glm::vec2(696.0f, 561.0f), glm::vec2(0.0f), 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, titleKey(mType)));

    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S17;
    style.color = 0xFF282014u;
    UIElement* description = ui_tools::placeInParent(ui_lib::text::createLocalized(
        descriptionKey(mType), glm::vec2(620.0f, -3.0f), style, glm::vec2(0.0f), true));
    const Layout layout = layoutFor(description->getSize().y);
    description->setPos(glm::vec2(0.0f, layout.descriptionY), true);
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::scroller::createVertical(layout.scrollerSize, layout.scrollerPos));
    UIPScroller* scroll = scroller->getProp<UIPScroller>();

    int placed = 0;
    const gameAPI::Reward reward = _reward();
    for (const RewardItem& item : reward.getItems()) {
        UIElement* card = itemCard(item);
        if (!card)
            continue;
        scroll->addElement(placedAt(card, cardPosition(placed++)));
    }
    scroll->addElement(
        placedAt(ui_lib::empty::create(glm::vec2(1.0f), glm::vec2(0.0f)), marginPosition(placed)));
    scroll->updateContent();
    ui_tools::popParent();

    if (mType == 0 || mType == 1) {
        UIElement* button = ui_lib::button::create(
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _resetOrFire();
            },
            glm::vec2(0.0f, 222.0f));
        if (mType == 1) {
            ui_lib::button::setText("IDS_UNITS_FIRE_BUTTON_FIRE", Font::Size::S20, button, 2);
        } else {
            const commanders_logic::api::CommanderResetLogic* commanders = commanderResetLogic();
            const gameAPI::Resources cost =
                mUnitUID ? api::UnitResetAndFireLogic::getResetCost()
                         : (commanders ? commanders->getResetCost() : gameAPI::Resources());
            ui_lib::button::setIconAndValue(
                ui_lib::resources::getIconName(gameAPI::resource::Type::Gold).c_str(),
                static_cast<long long>(goldOf(cost)), button);
        }
        ui_tools::placeInParent(button);
    }
    ui_tools::clearParents();
}

void UnitResetPopup::_resetOrFire() {
    gameAPI::Reward returned;
    if (mUnitUID) {
        api::UnitResetAndFireLogic* logic = api::getUnitResetAndFireLogic();
        const uint32_t uid = mUnitUID;
        if (!logic)
            return;
        if (mType == 1) {
            if (!logic->canFire(uid))
                return;
            logic->fire(uid);
        } else if (mType == 0) {
            if (!logic->canReset(uid)) {
                const gameAPI::Resources cost = api::UnitResetAndFireLogic::getResetCost();
                if (!covered(cost))
                    resource_tool::showNotEnoughtWarning(cost);
                return;
            }
            logic->reset(uid);
        } else {
            return;
        }
        returned = api::UnitResetAndFireLogic::takeReturnedReward();
    } else {
        commanders_logic::api::CommanderResetLogic* logic = commanderResetLogic();
        if (!mCommanderUID || mType != 0 || !logic)
            return;
        const uint32_t uid = mCommanderUID;
        if (!logic->canReset(uid)) {
            const gameAPI::Resources cost = logic->getResetCost();
            if (!covered(cost))
                resource_tool::showNotEnoughtWarning(cost);
            return;
        }
        logic->reset(uid);
        returned = logic->takeRefundReward();
    }
    // The popup is gone after this line: only locals from here on.
    closeImmediately();
    ui_rewards_queue::Entry entry;
    entry.reward = returned;
    entry.caption = "IDS_UNITS_RESET_FIRE_RESULT_DESC";
    ui_rewards_queue::addReward(entry);
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), nullptr);
}

} // namespace units_logic::ui
