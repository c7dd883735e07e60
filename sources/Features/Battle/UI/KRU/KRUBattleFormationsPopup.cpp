#include "sources/Features/Battle/UI/KRU/KRUBattleFormationsPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <utility>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::FormationsLogic;
using Align = UIElement::Align;
using Ease = TimeRange::InterpolateType;

constexpr glm::vec2 kSkinSize{984.0f, 617.0f};
constexpr float kPlaceScale = 0.28f;
constexpr float kPlaceStep = 78.0f;
constexpr unsigned kCommanderPlaces = 4;
constexpr unsigned kUnitPlaces = 7;
constexpr int kDefaultQueue = -1;
// The button events a row panel answers.
constexpr unsigned kClick = 1, kPress = 2, kPressEndedWithoutClick = 7;

const char* refusalToast(int check) {
    switch (check) {
    case FormationsLogic::AlreadySaved:
        return "IDS_BATTLE_FORMATIONS_NOTIFICATION_ALREDY_SAVED";
    case FormationsLogic::NoUnits:
        return "IDS_BATTLE_FORMATIONS_NOTIFICATION_NO_ONE_UNITS";
    case FormationsLogic::TooMany:
        return "IDS_BATTLE_FORMATIONS_NOTIFICATION_OVERFLOW";
    case FormationsLogic::UnitNotOwned:
        return "IDS_BATTLE_FORMATIONS_NOTIFICATION_REINFORCEMENTS";
    default:
        return nullptr;
    }
}

UIElement* emptyPlace(const glm::vec2& pos) {
    UIElement* place = ui_lib::image::create("icon_card_bkg_crude", pos, kPlaceScale);
    place->getProp<UIPImage>()->setColor(0xFF000000u);
    place->setAlpha(0.1f, false);
    return place;
}

ui_lib::text::Info boldStyle(uint32_t colour) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.color = colour;
    return style;
}

gameAPI::Squad& ownSquad() {
    return api::BattleContext::get()->getSquad(Team::Left);
}

} // namespace

// ---- Opening and closing

void KRUBattleFormationsPopup::_onShow() {
    mAPI = FormationsLogic::get();
    TOLMAR_SOFT_ASSERT(mAPI);
    if (const Battlefield* battlefield = Battlefield::findDefaultInstance()) {
        if (const api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
            for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left))
                if (const api::BattleUnit* unit = slot.getBattleUnit())
                    mCurrentUnits.emplace_back(uint32_t(slot.index), unit->getUnit().getUID());
        for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left))
            if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
                mCurrentCommanders.emplace_back(uint32_t(slot.index), commander->getUID());
    }
    mSelectedFormationId = mAPI ? int32_t(mAPI->findFormation(mCurrentUnits, mCurrentCommanders)) : 0;
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize, true, glm::vec2(-14.0f, 0.0f));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BATTLE_FORMATIONS_TITLE"));
    UIElement* scroller = ui_tools::placeInParent(
        ui_lib::empty::create("Scroller", glm::vec2(920.0f, 417.0f), glm::vec2(0.0f, 24.0f)));
    scroller->setZOrder(20);
    ui_tools::popParent();
    const std::weak_ptr<const int> alive = getLivenessToken();
    ui_tools::placeInParent(ui_lib::button::createColor1(
        "IDS_BATTLE_FORMATIONS_BUTTON_SAVE",
        [this, alive] {
            if (!alive.expired())
                _saveCurrentFormation();
        },
        glm::vec2(0.0f, 250.0f)));
    ui_tools::clearParents();
    _updateSaveButton();
    _recreateContent();
    if (mSelectedFormationId != 0)
        _selectItem(mSelectedFormationId);
}

void KRUBattleFormationsPopup::_onClose() {
    _stopAnimations();
    mPressTimer.reset();
    for (auto& [id, panel] : mItems)
        panel->destroy();
    mItems.clear();
}

UIElement* KRUBattleFormationsPopup::_getScroller() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper.Scroller") : nullptr;
}

UIElement* KRUBattleFormationsPopup::findPanel(int32_t id) const {
    const auto it = mItems.find(id);
    return it == mItems.end() ? nullptr : it->second;
}

int KRUBattleFormationsPopup::_canSave() const {
    // Without the feature nothing can be saved.
    return mAPI ? mAPI->checkSave(mCurrentUnits, mCurrentCommanders) : int(FormationsLogic::NoUnits);
}

void KRUBattleFormationsPopup::_updateSaveButton() {
    if (UIElement* button = getRoot() ? getRoot()->getChildByPath("Skin.Button") : nullptr)
        button->setSaturation(_canSave() == FormationsLogic::CanSave ? 1.0f : 0.0f, true);
}

// ---- The list

void KRUBattleFormationsPopup::_recreateContent() {
    UIElement* scroller = _getScroller();
    if (!scroller)
        return;
    UIPDynamicScroller* list = scroller->findProp<UIPDynamicScroller>();
    if (list)
        list->clearItems();
    if (mAPI) {
        mAPI->validate();
        mFormations = mAPI->getFormations();
    } else {
        mFormations.clear();
    }
    if (mFormations.empty()) {
        if (!scroller->getChild("Empty")) {
            ui_lib::text::Info style;
            style.size = Font::Size::S25;
            style.color = 0xFF282014u;
            scroller->addChild(ui_lib::text::createLocalized("Empty", "IDS_BATTLE_FORMATIONS_EMPTY",
                                                             glm::vec2(640.0f, 40.0f), style, glm::vec2(0.0f),
                                                             true));
        }
        return;
    }
    if (UIElement* empty = scroller->getChild("Empty"))
        empty->destroy();
    if (list) {
        list->reload(mScrollIndex);
        list->scrollForced(-mScrollPos);
        return;
    }
    list = scroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, 10);
    list->setup([this](unsigned index) { return _getItem(index); },
                [this](unsigned index) { return index < mFormations.size(); }, 0, false);
}

UIElement* KRUBattleFormationsPopup::_getItem(unsigned index) {
    const gameAPI::Formation& formation = mFormations[index];
    UIElement*& panel = mItems[formation.getId()];
    if (!panel)
        panel = _createItem(formation);
    UIElement* row = ui_lib::empty::create(String("%u", index).data(), panel->getSize(), glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    // The scroller destroys its rows; the cached panel lives on.
    row->getProp<UIPDestroyCallback>()->setCallback([](UIElement* dying) {
        while (UIElement* child = dying->getFirstChild())
            dying->removeChild(child);
    });
    if (UIElement* title = panel->getChild("Title"))
        title->getProp<UIPLocalizable>()->setKeyAndParams("IDS_BATTLE_FORMATIONS_ITEM_TITLE",
                                                          {{"&index", std::to_string(index + 1), nullptr}});
    if (panel->getParent())
        panel->getParent()->removeChild(panel);
    row->addChild(panel);
    return row;
}

UIElement* KRUBattleFormationsPopup::_createItem(const gameAPI::Formation& formation) {
    UIElement* panel = ui_lib::text_area::create2("TextArea", glm::vec2(100.0f), glm::vec2(0.0f));
    panel->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    const gameAPI::Squad& squad = ownSquad();
    for (unsigned p = 1; p <= kCommanderPlaces; ++p) {
        const glm::vec2 pos{-403.0f + kPlaceStep * float(p - 1), 8.0f};
        const uint32_t uid = formation.getCommanderAt(p);
        const gameAPI::Squad::CommanderPtr commander = uid ? squad.getCommander(uid) : nullptr;
        UIElement* place =
            commander ? commanders_logic::ui::lib::card(commander, true, pos, kPlaceScale) : nullptr;
        panel->addChild(place ? place : emptyPlace(pos));
    }
    for (unsigned p = 1; p <= kUnitPlaces; ++p) {
        const glm::vec2 pos{-68.0f + kPlaceStep * float(p - 1), 8.0f};
        const uint32_t uid = formation.getUnitAt(p);
        const gameAPI::EquippedUnitWithState* unit = uid ? squad.getUnit(uid) : nullptr;
        UIElement* place =
            unit ? units_logic::ui::lib::card(&unit->getUnit(), true, kPlaceScale, pos) : nullptr;
        panel->addChild(place ? place : emptyPlace(pos));
    }
    panel->setSize(kPanelSize);
    panel->getProp<UIPButton>()->setTouchFlag(true);
    const int32_t id = formation.getId();
    const std::weak_ptr<const int> alive = getLivenessToken();
    panel->setEventHandler([this, alive, panel, id](unsigned propType, unsigned code, uint64_t) {
        return propType == UIProp::Button && !alive.expired() && _onPanelEvent(panel, id, code);
    });
    UIElement* marker =
        ui_lib::text::createLocalized("Marker", "IDS_BATTLE_FORMATIONS_MARKER_USED", glm::vec2(400.0f, -1.0f),
                                      ui_lib::text::doneStyle(Font::Size::S17), glm::vec2(13.0f, 15.0f), true);
    marker->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
    UIElement* check = ui_lib::image::create("check_box_2_marker", glm::vec2(-1.0f, -5.0f), 0.5f);
    check->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    marker->addChild(check);
    marker->setAlpha(0.0f, true);
    panel->addChild(marker);
    UIElement* remove = ui_lib::image::create("Delete", "btn_delete", glm::vec2(19.0f, 17.0f));
    remove->setAlign(Align::TopRight);
    remove->getProp<UIPImage>()->setNearestFilter(true);
    UIPButton* removeButton = remove->getProp<UIPButton>();
    removeButton->setTouchPadding(glm::vec2(20.0f));
    removeButton->setClickCallback([this, alive, id] {
        if (!alive.expired())
            _deleteItem(id);
    });
    panel->addChild(remove);
    UIElement* title = ui_lib::text::create("Title", "", glm::vec2(400.0f, -1.0f), boldStyle(0xFF000000u),
                                            glm::vec2(0.0f, 15.0f), true);
    title->setAlign(Align::TopCenter);
    panel->addChild(title);
    return panel;
}

bool KRUBattleFormationsPopup::_onPanelEvent(UIElement* panel, int32_t id, unsigned code) {
    switch (code) {
    case kPress:
        mPressTimer = VantorTimer::create([panel] { panel->scaleToSize(kPanelSize * kPressScale, true); },
                                          false, "", kPressTime);
        return false;
    case kPressEndedWithoutClick:
        mPressTimer.reset();
        panel->scaleToSize(kPanelSize, true);
        return false;
    case kClick:
        mPressTimer.reset();
        panel->scaleToSize(kPanelSize, true);
        _selectItem(id);
        return true;
    default:
        return false;
    }
}

// ---- Select, delete, save

UIAffectorsWrapper* KRUBattleFormationsPopup::_animate(UIElement* element) {
    UIAffectorsWrapper* wrapper = element ? UIAffectorsWrapper::create(element, kDefaultQueue) : nullptr;
    if (!wrapper)
        return nullptr;
    mAnimations.push_back(wrapper);
    // Each wrapper leaves the list as it ends, finished or with its element
    // gone, so the list never holds one the pool gave back.
    wrapper->endCallback = [this, alive = getLivenessToken()](UIAffectorsWrapper* ended) {
        if (alive.expired())
            return;
        mAnimations.erase(std::remove(mAnimations.begin(), mAnimations.end(), ended), mAnimations.end());
        if (mAnimations.empty())
            _onAnimationsEnded();
    };
    return wrapper;
}

void KRUBattleFormationsPopup::_onAnimationsEnded() {
    setInputBlocked(false);
    if (std::function<void()> followUp = std::exchange(mFollowUp, nullptr))
        followUp();
}

void KRUBattleFormationsPopup::_stopAnimations() {
    mFollowUp = nullptr;
    if (mAnimations.empty())
        return;
    for (UIAffectorsWrapper*& wrapper : mAnimations)
        UIAffectorsWrapper::destroy(wrapper);
    mAnimations.clear();
    setInputBlocked(false);
}

void KRUBattleFormationsPopup::_afterAnimations(std::function<void()> followUp) {
    if (mAnimations.empty()) {
        if (followUp)
            followUp();
        return;
    }
    mFollowUp = std::move(followUp);
    setInputBlocked(true);
}

void KRUBattleFormationsPopup::_selectItem(int32_t id) {
    _stopAnimations();
    if (UIElement* previous = findPanel(mSelectedFormationId))
        if (UIElement* marker = previous->getChild("Marker"))
            marker->setAlpha(0.0f, true);
    const bool changed = id != mSelectedFormationId;
    mSelectedFormationId = id;
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (changed && battlefield) {
        battlefield->clearUnitSlots(Team::Left);
        battlefield->clearCommanders(Team::Left);
        const auto formation = std::find_if(mFormations.begin(), mFormations.end(),
                                            [id](const gameAPI::Formation& f) { return f.getId() == id; });
        if (formation != mFormations.end()) {
            gameAPI::Squad& squad = ownSquad();
            if (api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
                for (api::BattleUnitSlot& slot : slots->getSlots(Team::Left))
                    if (const uint32_t uid = formation->getUnitAt(uint32_t(slot.index)))
                        if (const gameAPI::EquippedUnitWithState* unit = squad.getUnit(uid))
                            slots->setUnit(Team::Left, slot, &unit->getUnit());
            for (unsigned p = 1; p <= kCommanderPlaces; ++p)
                if (const uint32_t uid = formation->getCommanderAt(p))
                    if (gameAPI::Squad::CommanderPtr commander = squad.getCommander(uid))
                        for (const Battlefield::CommanderSlot& slot :
                             battlefield->getCommanderSlots(Team::Left))
                            if (unsigned(slot.index) == p)
                                // The place is the battlefield's own; it fills it.
                                battlefield->setCommander(
                                    Team::Left, const_cast<Battlefield::CommanderSlot&>(slot), commander);
        }
    }
    UIElement* panel = findPanel(id);
    UIElement* marker = panel ? panel->getChild("Marker") : nullptr;
    if (!marker)
        return;
    UIAffectorsWrapper* wrapper = _animate(marker);
    if (!wrapper) {
        marker->setAlpha(1.0f, true);
        return;
    }
    wrapper->addAffector(new AlphaUIAffector(true, false, Ease::SineIn, 0.0f, 0.3f, 0.0f, 1.0f));
    wrapper->addAffector(new PositionUIAffector(glm::vec2(-50.0f, 0.0f), true, Ease::Linear, 0.0f, 0.0f));
    wrapper->addAffector(new PositionUIAffector(glm::vec2(50.0f, 0.0f), true, Ease::SineOut, 0.0f, 0.3f));
    _afterAnimations(nullptr);
}

void KRUBattleFormationsPopup::_deleteItem(int32_t id) {
    _stopAnimations();
    if (id == mSelectedFormationId)
        mSelectedFormationId = -1;
    UIElement* scroller = _getScroller();
    UIPDynamicScroller* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    mScrollIndex = list ? list->getFirstIndex() : -1;
    const UIElement* first = list ? list->findItem(list->getFirstIndex()) : nullptr;
    mScrollPos = first ? first->getPos() : glm::vec2(0.0f);
    const auto row = std::find_if(mFormations.begin(), mFormations.end(),
                                  [id](const gameAPI::Formation& f) { return f.getId() == id; });
    if (row != mFormations.end()) {
        if (UIAffectorsWrapper* wrapper = _animate(findPanel(id))) {
            wrapper->addAffector(new ScaleUIAffector(true, Ease::SineOut, false, 0.0f, 0.3f, 1.0f, 0.9f));
            wrapper->addAffector(new AlphaUIAffector(true, true, Ease::SineIn, 0.0f, 0.3f, 1.0f, 0.0f));
        }
        for (auto later = row + 1; later != mFormations.end(); ++later) {
            UIElement* panel = findPanel(later->getId());
            if (!panel || !panel->getParent())
                break;
            if (UIAffectorsWrapper* wrapper = _animate(panel->getParent()))
                wrapper->addAffector(
                    new PositionUIAffector(glm::vec2(0.0f, -kRowStep), true, Ease::SineOut, 0.3f, 0.6f));
        }
    }
    if (mAPI)
        mAPI->deleteFormation(uint32_t(id));
    // The rows are read from the copy: it follows the feature at once.
    if (mAPI)
        mFormations = mAPI->getFormations();
    _afterAnimations([this] { _recreateContent(); });
    _updateSaveButton();
}

void KRUBattleFormationsPopup::_saveCurrentFormation() {
    const int check = _canSave();
    if (const char* toast = refusalToast(check)) {
        InGameNotification::show(ui_tools::localize(toast));
        return;
    }
    if (check != FormationsLogic::CanSave)
        return;
    _stopAnimations();
    UIElement* scroller = _getScroller();
    if (!mFormations.empty() && scroller && scroller->findProp<UIPDynamicScroller>())
        if (UIAffectorsWrapper* wrapper = _animate(scroller))
            wrapper->addAffector(new DynamicScrollUIAffector(0.0f, -1.0f, -1500.0f));
    _afterAnimations([this] { _save(); });
    _updateSaveButton();
}

void KRUBattleFormationsPopup::_save() {
    if (!mAPI)
        return;
    mAPI->save(mCurrentUnits, mCurrentCommanders);
    mScrollIndex = 0;
    mScrollPos = glm::vec2(0.0f);
    _recreateContent();
    if (!TOLMAR_SOFT_ASSERT(!mFormations.empty()))
        return;
    for (size_t i = 1; i < mFormations.size(); ++i) {
        UIElement* panel = findPanel(mFormations[i].getId());
        if (!panel || !panel->getParent())
            break;
        if (UIAffectorsWrapper* wrapper = _animate(panel->getParent())) {
            wrapper->addAffector(
                new PositionUIAffector(glm::vec2(0.0f, -kRowStep), true, Ease::Linear, 0.0f, 0.0f));
            wrapper->addAffector(
                new PositionUIAffector(glm::vec2(0.0f, kRowStep), true, Ease::SineOut, 0.3f, 0.6f));
        }
    }
    const int32_t newest = mFormations.front().getId();
    if (UIAffectorsWrapper* wrapper = _animate(findPanel(newest))) {
        wrapper->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
        wrapper->addAffector(new ScaleUIAffector(true, Ease::SineOut, false, 0.6f, 0.9f, 0.9f, 1.0f));
        wrapper->addAffector(new AlphaUIAffector(true, true, Ease::SineIn, 0.6f, 0.9f, 0.0f, 1.0f));
    }
    _afterAnimations([this, newest] { _selectItem(newest); });
}

void registerKRUBattleFormationsPopup() {
    static PopupCreator<KRUBattleFormationsPopup> kRUBattleFormationsPopup{
        KRUBattleFormationsPopup::kPageName};
}

} // namespace battle::ui
