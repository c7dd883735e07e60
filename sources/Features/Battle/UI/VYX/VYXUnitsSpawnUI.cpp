#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/VYX/VYXBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>

namespace battle::ui {

namespace {

namespace vyx_context = battle::api::vyx_current_battle_context;
using api::VYXBattlefield;
using api::VYXUnitSpawn;
using api::VYXUnitSpawnExtended;
using gameAPI::Unit;
using video_ads::api::VYXAdsLogic;

constexpr unsigned kTopCentre = 1;
constexpr unsigned kCentreLeft = 3;
constexpr unsigned kCentre = 4;
constexpr unsigned kBottomCentre = 7;
constexpr float kCardScale = 0.36f;
constexpr float kSelectedScale = 0.8f;
constexpr float kDragZOrder = 100.0f;
// Drops and previews over the strip's band at the bottom never reach the field.
constexpr float kStripBand = 200.0f;
constexpr float kRepeatInterval = 0.2f;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The fields of a squad's position event (3).
constexpr unsigned kPositionX = 16;
constexpr unsigned kPositionY = 20;
const glm::vec2 kOffField{-10000.0f, -10000.0f};

VYXUnitSpawnExtended* spawnOfKindOne() {
    VYXBattlefield* battlefield = VYXBattlefield::get();
    return battlefield ? dynamic_cast<VYXUnitSpawnExtended*>(battlefield->getUnitSpawn()) : nullptr;
}

ui_lib::text::Info cardText(uint32_t colour) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = colour;
    return style;
}

UIElement* spacer() {
    return ui_lib::empty::create({3.0f, 3.0f}, {0.0f, 0.0f});
}

void setText(UIElement* element, const char* text) {
    if (element)
        element->getProp<UIPText>()->setText(text);
}

void setColour(UIElement* element, uint32_t colour) {
    if (element)
        element->getProp<UIPText>()->setColor(colour);
}

void setVisible(UIElement* element, bool visible) {
    if (element)
        element->setVisible(visible);
}

// Scales the holder and its card to the size, its anchor point kept.
void resizeHolder(UIElement* holder, const glm::vec2& size) {
    if (holder)
        holder->scaleToSize(size, true);
}

glm::vec2 touchPoint(const InputEvent& touch) {
    return touch.changed.count > 0 ? touch.changed.positions[0] : glm::vec2(0.0f);
}

// A screen point in battle coordinates: x along the road, y across it.
glm::vec2 toBattle(glm::vec2 screen) {
    return view::params::toBattle(view::params::screenToField(screen));
}

bool overField(const glm::vec2& screen) {
    return screen.y < render::get()->getScreenSize().y - kStripBand;
}

view::VYXBattlefieldView* vyxView() {
    return dynamic_cast<view::VYXBattlefieldView*>(view::getBattlefieldView());
}

void showFrontLines(bool visible) {
    if (view::VYXBattlefieldView* battleView = vyxView())
        battleView->showFrontLines(visible);
}

float battleSpeed() {
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    return battlefield ? battlefield->getSpeed() : 0.0f;
}

bool isPaused() {
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    return !battlefield || battlefield->getState() == api::BattleState::Paused ||
           std::fabs(battleSpeed()) < 0.001f;
}

void setPaused(bool paused) {
    if (api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        battlefield->setPaused(paused);
}

} // namespace

VYXUnitsSpawnUI::VYXUnitsSpawnUI(VYXBattlePage* page) : mPage(page) {}

VYXUnitsSpawnUI::~VYXUnitsSpawnUI() {
    speed_overrides::end(this);
    mDraggedUnit.reset();
    mAdsCallback.reset();
}

UIElement* VYXUnitsSpawnUI::getFirstUnitElem() const {
    UIElement* container =
        mPage->getRoot() ? mPage->getRoot()->getChildByPath("__content.OrdersScroller._container") : nullptr;
    UIElement* first = nullptr;
    if (container)
        for (UIElement* child = container->getFirstChild(); child; child = child->getNext())
            if (!first || child->getZOrder() < first->getZOrder())
                first = child;
    return first;
}

void VYXUnitsSpawnUI::onBattleStarted() {
    if (spawnOfKindOne())
        mBattleStarted = true;
    recreateUnitScroller();
}

void VYXUnitsSpawnUI::recreateUnitScroller() {
    // A card held, selected or dragged into a rebuild would leave the slow
    // motion on and the pointers on destroyed cards.
    if (mState != kIdle)
        _setState(kIdle, nullptr);
    mPressedElem = mSelectedElem = mDragUnitElem = nullptr;
    mSelectedUnit = nullptr;
    if (mScroller)
        mScroller->destroy();
    mScroller = nullptr;
    mAdsUnitElem = nullptr;

    UIElement* contentElem = mPage->getRoot() ? mPage->getRoot()->getChild("__content") : nullptr;
    if (!TOLMAR_SOFT_ASSERT(contentElem))
        return;
    UIElement* scroller =
        ui_lib::scroller::create("OrdersScroller", {600.0f, 140.0f}, {0.0f, lib::getBottomInset() + 105.0f});
    scroller->setAlign(kBottomCentre);
    scroller->setAnchor(kCentre);
    contentElem->addChild(scroller);
    UIPScroller* prop = scroller->getProp<UIPScroller>();

    const float step = mBattleStarted ? 100.0f : 110.0f;
    float x = 0.0f;
    if (VYXUnitSpawnExtended* spawn = spawnOfKindOne()) {
        unsigned index = 0;
        for (const Unit* unit : spawn->getUnitsForSpawn()) {
            prop->addElement(_createUnitElem(Unit::getTypeByName(unit->getName()), unit, index++, {x, 0.0f}));
            x += step;
        }
    }
    if (vyx_context::isAdditionalHeroEnabled() || vyx_context::getAdsUnit()) {
        mAdsUnitElem = _createAdsUnitElem({x, 0.0f});
        prop->addElement(mAdsUnitElem);
        _updateAdsUnitButton();
        regEvent<game_event::Id::VideoAdReadinessChanged>([this] { _updateAdsUnitButton(); });
    }
    prop->updateContent();
    if (UIElement* container = prop->getContainer())
        scroller->setSize(container->getSize());
    mScroller = scroller;
    mLastAdsUnitEnergy = 0;
}

UIElement* VYXUnitsSpawnUI::_createUnitElem(Unit::Type type, const Unit* unit, unsigned /*index*/,
                                            glm::vec2 position) {
    VYXBattlefield* battlefield = VYXBattlefield::get();
    const VYXUnitSpawn* spawn = battlefield ? battlefield->getUnitSpawn() : nullptr;
    UIElement* holder = ui_lib::empty::create(String::fromUInt(unit->getUID()).data(), mCardSize, position);
    holder->setAlignAndAnchor(kCentreLeft, kCentreLeft);
    holder->setZOrder(200);
    UIElement* spawnButton =
        ui_lib::text_area::createTinted("SpawnButton", mCardSize, {0.0f, 0.0f}, 0xFF000000u, 0.5f);
    holder->addChild(spawnButton);

    const bool threeRoads = vyx_context::isThreeRoadsBattlefield();
    const bool available = spawn && spawn->canSpawnType(type);
    UIElement* card = threeRoads
                          ? units_logic::ui::lib::card(unit, true, kCardScale, {0.0f, 4.0f})
                          : units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(unit), true, kCardScale,
                                                       {0.0f, 4.0f}, [this, unit] { _spawn(unit, nullptr); });
    card->setAlignAndAnchor(kTopCentre, kTopCentre);
    card->setZOrder(5);
    spawnButton->addChild(card);

    UIElement* row = ui_lib::empty::create("Bg", {10.0f, 10.0f}, {0.0f, 15.0f});
    row->setAlign(kBottomCentre);
    row->setAnchor(kCentre);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    const uint32_t perTap = spawn ? spawn->getSpawnCost(type, false, false, unit->getName()) : 0;
    const uint32_t perUnit = spawn ? spawn->getSpawnCost(type, true, false, unit->getName()) : 0;
    if (type == Unit::Type::Infantry && perTap > perUnit) {
        const unsigned count = perUnit ? perTap / perUnit : 0;
        row->addChild(ui_lib::text::create("XText", String("x%u", count).data(), {800.0f, -1.0f},
                                           cardText(0xFFFFFF99u), {0.0f, 0.0f}, true));
        row->addChild(spacer());
    }
    UIElement* icon = ui_lib::image::create("Icon", "icon_energy", {0.0f, 0.0f}, 0.5f);
    icon->getProp<UIPLayout>()->setMargins(2, 0, 0, 0);
    row->addChild(icon);
    row->addChild(spacer());
    UIElement* cost = ui_lib::text::create("Text", String::fromUInt(perTap).data(), {800.0f, -1.0f},
                                           cardText(kRed), {0.0f, 0.0f}, true);
    row->addChild(cost);
    spawnButton->addChild(row);
    UIElement* max =
        ui_lib::text::create("TextMax", "MAX", {800.0f, -1.0f}, cardText(kWhite), {0.0f, 15.0f}, true);
    max->setAlign(kBottomCentre);
    max->setAnchor(kCentre);
    max->setVisible(false);
    spawnButton->addChild(max);

    if (!available) {
        icon->setSaturation(0.0f, true);
        cost->setSaturation(0.0f, true);
        card->setSaturation(0.0f, true);
        card->setDisabled(true, true);
    } else if (!threeRoads && spawnOfKindOne()) {
        if (UIElement* face = card->getChild("Card"))
            face->getProp<UIPButton>()->setRepeatInterval(kRepeatInterval);
    }
    if (threeRoads) {
        UIElement* copy = units_logic::ui::lib::_card(units_logic::ui::lib::UnitInfo(unit), true, kCardScale,
                                                      {0.0f, 0.0f}, true, nullptr);
        copy->setFadeAlpha(0.0f, true);
        copy->getProp<UIPUserData>()->setData2(holder);
        if (UIElement* face = copy->getChild("Card")) {
            UIPButton* button = face->getProp<UIPButton>();
            button->setDraggable(true);
            button->setTouchFlag(true);
            button->setSilent(true);
            button->setTouchPadding({5.0f, 10.0f});
            face->setEventHandler([this, copy, unit](unsigned propType, unsigned code, uint64_t param) {
                return propType == UIProp::Button && _onUnitElemEvent(copy, unit, code, param);
            });
        }
        card->addChild(copy);
    }
    return holder;
}

void VYXUnitsSpawnUI::_spawn(const Unit* unit, const glm::vec2* dropPoint) {
    VYXUnitSpawnExtended* spawn = spawnOfKindOne();
    VYXBattlefield* battlefield = VYXBattlefield::get();
    if (!spawn || !battlefield)
        return;
    if (dropPoint) {
        const glm::vec2 field = toBattle(*dropPoint);
        const int road = vyx_getRoadByPosition(field.y);
        const EventPoint at = battlefield->getRoadPosition(Team::Left, unit, road, false, true);
        const VYXUnitSpawn::Position position{at.x, at.y};
        spawn->trySpawnUnit(unit, &position);
    } else {
        spawn->trySpawnUnit(unit, nullptr);
    }
    updateUnitButtons();
    mPage->_destroyHelpHand();
}

void VYXUnitsSpawnUI::updateUnitButtons() {
    VYXBattlefield* battlefield = VYXBattlefield::get();
    VYXUnitSpawnExtended* spawn = spawnOfKindOne();
    UIElement* container = mScroller ? mScroller->getChild("_container") : nullptr;
    if (!battlefield || !spawn || !container)
        return;
    const float energy = battlefield->getEnergy();
    for (const Unit* unit : spawn->getUnitsForSpawn()) {
        const Unit::Type type = Unit::getTypeByName(unit->getName());
        if (!vyx_context::isArmyUnlocked(type))
            continue;
        UIElement* button = container->getChildByPath(
            String("%s.SpawnButton", String::fromUInt(unit->getUID()).data()).data());
        if (!button)
            continue;
        const bool full = spawn->isUnitsLimitReached(unit);
        UIElement* cost = button->getChildByPath("Bg.Text");
        setVisible(cost, !full);
        if (!full) {
            const uint32_t perTap = spawn->getSpawnCost(type, false, false, unit->getName());
            setColour(cost, energy < float(perTap) ? kRed : kWhite);
            setText(cost, String::fromUInt(perTap).data());
        }
        setVisible(button->getChildByPath("Bg.Icon"), !full);
        setVisible(button->getChildByPath("Bg.XText"), !full);
        setVisible(button->getChild("TextMax"), full);
        button->setAlpha(full ? 0.2f : 0.5f, false);
        if (UIElement* card = button->getChild("UnitCard")) {
            card->setFadeAlpha(full ? 0.6f : 1.0f, true);
            card->setSaturation(full ? 0.0f : 1.0f, true);
        }
    }
}

// ---- The mercenary card

UIElement* VYXUnitsSpawnUI::_createAdsUnitElem(glm::vec2 position) {
    UIElement* holder = ui_lib::empty::create("AdsUnit", mCardSize, position);
    holder->setAlignAndAnchor(kCentreLeft, kCentreLeft);
    holder->setZOrder(200);
    UIPButton* holderButton = holder->getProp<UIPButton>();
    holderButton->setTouchFlag(true);
    holderButton->setSilent(true);
    holderButton->setTouchPadding({5.0f, 10.0f});
    UIElement* spawnButton =
        ui_lib::text_area::createTinted("SpawnButton", mCardSize, {0.0f, 0.0f}, 0xFF000000u, 0.5f);
    holder->addChild(spawnButton);

    if (const Unit* hero = vyx_context::getAdsUnit()) {
        UIElement* card = units_logic::ui::lib::card(hero, true, kCardScale, {0.0f, -14.0f});
        const unsigned power = vyx_context::getAdsUnitPower();
        for (unsigned k = 1; k <= power + 1; ++k)
            card->addChild(ui_lib::image::create("Power", "vyx_icon_power",
                                                 {-35.64f, -29.88f + 21.6f * float(k)}, kCardScale));
        spawnButton->addChild(card);
        UIElement* icon = ui_lib::image::create("Icon", "icon_energy", {-32.0f, 13.0f}, 0.5f);
        icon->setAlign(kBottomCentre);
        spawnButton->addChild(icon);
        const VYXBattlefield* battlefield = VYXBattlefield::get();
        const VYXUnitSpawn* spawn = battlefield ? battlefield->getUnitSpawn() : nullptr;
        const uint32_t cost =
            spawn ? spawn->getSpawnCost(Unit::getTypeByName(hero->getName()), false, true, hero->getName())
                  : 0;
        UIElement* text = ui_lib::text::create("Text", String("<clr:#ff0000>0</clr>/%u", cost).data(),
                                               {800.0f, -1.0f}, cardText(kWhite), {11.0f, 15.0f}, true);
        text->setAlign(kBottomCentre);
        text->setAnchor(kCentre);
        spawnButton->addChild(text);
        return holder;
    }

    holderButton->setClickCallback([this] { _startAdsUnitVideo(); });
    UIElement* icon = ui_lib::image::create("Icon", "vyx_icon_ads_army", {0.0f, 1.0f}, 0.7f);
    icon->setZOrder(5);
    icon->setAlignAndAnchor(kTopCentre, kTopCentre);
    spawnButton->addChild(icon);
    ui_lib::text::Info style = cardText(kWhite);
    style.font = Font::Name(3);
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    // As wide as the card: our face runs wider than the one the card was
    // drawn for, and the name shrinks to stay on it.
    UIElement* name = ui_lib::text::createLocalized("Text", "IDS_BATTLE_VYX_MERCENARY", {mCardSize.x, -1.0f},
                                                    style, {0.0f, 27.0f}, true);
    name->setZOrder(6);
    spawnButton->addChild(name);
    UIElement* button =
        ui_lib::button::create("Btn", ui_lib::button::Type::Small, ui_lib::button::Color::Color1,
                               [this] { _startAdsUnitVideo(); }, {0.0f, 6.0f});
    button->setAlignAndAnchor(kBottomCentre, kBottomCentre);
    ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_GET", button, Font::Size::S20, 0.7f);
    button->scaleToSize(button->getSize() * 0.72f, true);
    holder->addChild(button);
    return holder;
}

void VYXUnitsSpawnUI::_updateAdsUnitButton() {
    if (!TOLMAR_SOFT_ASSERT(mAdsUnitElem))
        return;
    if (UIElement* button = mAdsUnitElem->getChild("Btn")) {
        const VYXAdsLogic* ads = VYXAdsLogic::get();
        const bool canShow =
            ads && ads->getShowState(VYXAdsLogic::AdsType::AdditionalHero) == VYXAdsLogic::kCanShow;
        button->setSaturation(canShow ? 1.0f : 0.0f, true);
    }
}

void VYXUnitsSpawnUI::_startAdsUnitVideo() {
    mAdsCallback = std::make_shared<VideoCallback>(
        [this](bool success, float revenue) { _onAdsUnitResult(success, revenue); });
    if (VYXBattlefield* battlefield = VYXBattlefield::get())
        battlefield->resetAdditionalHeroEnergy();
    setPaused(true);
    vyx_ads::showAdsUnitVideo(mAdsCallback);
}

void VYXUnitsSpawnUI::_onAdsUnitResult(bool success, float revenue) {
    if (!success) {
        InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        setPaused(false);
        return;
    }
    vyx_ads::recordAdsUnitVideoWatched(revenue);
    vyx_ads::announceAdsUnit();
    mPage->_destroyHelpHand();
    // The battle stays paused until the page hears the popup close; a popup
    // that cannot open would leave it paused for good.
    if (!PopupPage::show("VYXNewUnitPopup", Page::Params(true), mPage))
        setPaused(false);
    recreateUnitScroller();
}

void VYXUnitsSpawnUI::updateAdsUnitEnergy() {
    const Unit* hero = vyx_context::getAdsUnit();
    const VYXBattlefield* battlefield = VYXBattlefield::get();
    if (!hero || !mAdsUnitElem || !battlefield)
        return;
    const unsigned energy = lib::toUnsignedSaturated(battlefield->getAdditionalHeroEnergy());
    if (energy == mLastAdsUnitEnergy)
        return;
    const VYXUnitSpawn* spawn = battlefield->getUnitSpawn();
    const unsigned cost =
        spawn ? spawn->getSpawnCost(Unit::getTypeByName(hero->getName()), false, true, hero->getName()) : 0;
    setText(mAdsUnitElem->getChildByPath("SpawnButton.Text"),
            cost > energy ? String("<clr:#ff0000>%u</clr>/%u", energy, cost).data()
                          : String("%u/%u", cost, cost).data());
    mLastAdsUnitEnergy = energy;
}

// ---- Drag and drop on the three-road field

bool VYXUnitsSpawnUI::_onUnitElemEvent(UIElement* copy, const Unit* unit, unsigned code, uint64_t param) {
    if (mDragUnitElem && mDragUnitElem != copy)
        return false;
    if (code != UIPButton::Press && copy != mPressedElem)
        return false;
    if (mDragThreshold == glm::vec2(0.0f))
        mDragThreshold = render::get()->getScreenSize() * 0.03f;

    switch (code) {
    case UIPButton::Press:
        if (isPaused())
            return false;
        mPressedElem = copy;
        if (mState == kIdle)
            mDragDistance = glm::vec2(0.0f);
        if (!mIsSlowMotion) {
            mIsSlowMotion = true;
            speed_overrides::begin(this, mSlowMotionSpeed);
        }
        if (mSelectedElem && mSelectedElem != copy)
            _clearSelection();
        return false;
    case UIPButton::DragPosition: {
        // x in the high 16 bits, y in the low ones, both signed.
        const glm::vec2 at(float(int16_t(uint16_t(param >> 16))), float(int16_t(uint16_t(param & 0xFFFFu))));
        glm::vec2 last(0.0f);
        UIElement* face = copy->getChild("Card");
        const bool dragging = face && face->getProp<UIPButton>()->getDragInfo(&last, nullptr);
        const glm::vec2 delta = dragging && last != glm::vec2(0.0f) ? at - last : glm::vec2(0.0f);
        if (std::fabs(delta.x) < 0.001f && std::fabs(delta.y) < 0.001f)
            return false;
        if (mState != kDragged) {
            mDragDistance += glm::vec2(std::fabs(delta.x), -delta.y);
            if (mDragDistance.x > mDragThreshold.x || mDragDistance.y > mDragThreshold.y)
                _startDrag(copy, last, unit);
            return true;
        }
        copy->setPos(copy->getPos() + delta);
        _movePreview(copy, unit);
        return true;
    }
    case UIPButton::Released:
        if (mState == kDragged) {
            _setState(kIdle, unit);
        } else if (mState == kSelected && mSelectedElem == copy) {
            _setState(kIdle, nullptr);
        } else {
            _setState(kSelected, unit);
            mSelectedElem = copy;
            mSelectedUnit = unit;
            resizeHolder(static_cast<UIElement*>(copy->getProp<UIPUserData>()->getData2()),
                         mCardSize * kSelectedScale);
        }
        return true;
    default:
        return false;
    }
}

void VYXUnitsSpawnUI::_movePreview(UIElement* copy, const Unit* unit) {
    if (!mDraggedUnit)
        return;
    glm::vec2 field = kOffField;
    const glm::vec2 centre = copy->getAbsCenter();
    if (VYXBattlefield* battlefield = VYXBattlefield::get(); battlefield && overField(centre)) {
        const int road = vyx_getRoadByPosition(toBattle(centre).y);
        const EventPoint at = battlefield->getRoadPosition(Team::Left, unit, road, false, false);
        field = {at.x, at.y};
    }
    BattleEvent place(BattleEvent::UnitMove, 0, 0, 0.0f);
    place.set<float>(kPositionX, field.x);
    place.set<float>(kPositionY, field.y);
    mDraggedUnit->onBattleEvent(place);
}

void VYXUnitsSpawnUI::_startDrag(UIElement* copy, glm::vec2 touch, const Unit* unit) {
    if (std::fabs(touch.x) < 0.001f && std::fabs(touch.y) < 0.001f)
        touch = copy->getAbsCenter();
    if (!TOLMAR_SOFT_ASSERT(mDraggedUnit == nullptr))
        mDraggedUnit.reset();
    if (mState == kSelected)
        _clearSelection();
    _setState(kDragged, unit);
    mDragUnitElem = copy;
    mPressedElem = copy;
    copy->setFadeAlpha(1.0f, true);
    resizeHolder(static_cast<UIElement*>(copy->getProp<UIPUserData>()->getData2()),
                 mCardSize * kSelectedScale);
    copy->setZOrder(copy->getZOrder() + int(kDragZOrder));
    copy->setAbsPos(touch - copy->getSize() * 0.5f);
    _setScrollerEnabled(false);
    if (view::VYXBattlefieldView* battleView = vyxView()) {
        const VYXBattlefield* battlefield = VYXBattlefield::get();
        mDraggedUnit = battleView->createPreviewSquadView(unit->getName(), unit->getTier(), unit->getLevel(),
                                                          battlefield ? battlefield->getBattleTime() : 0.0f);
        if (mDraggedUnit) {
            BattleEvent place(BattleEvent::UnitMove, 0, 0, 0.0f);
            place.set<float>(kPositionX, 0.0f);
            place.set<float>(kPositionY, 50.0f);
            mDraggedUnit->onBattleEvent(place);
        }
    }
}

void VYXUnitsSpawnUI::_setState(int state, const Unit* unit) {
    if (state == kIdle) {
        _setScrollerEnabled(true);
        if (mIsSlowMotion) {
            mIsSlowMotion = false;
            speed_overrides::end(this);
        }
        if (mState == kSelected)
            _clearSelection();
        if (mState == kDragged && TOLMAR_SOFT_ASSERT(mDragUnitElem)) {
            const glm::vec2 drop = mDragUnitElem->getAbsCenter();
            mDragUnitElem->setFadeAlpha(0.0f, true);
            resizeHolder(static_cast<UIElement*>(mDragUnitElem->getProp<UIPUserData>()->getData2()),
                         mCardSize);
            mDragUnitElem->setPos({0.0f, 0.0f});
            mDragUnitElem->setZOrder(mDragUnitElem->getZOrder() - int(kDragZOrder));
            mDragUnitElem = nullptr;
            mPressedElem = nullptr;
            if (unit && overField(drop))
                _spawn(unit, &drop);
        }
        mDraggedUnit.reset();
        mSelectedElem = nullptr;
        showFrontLines(false);
    } else {
        showFrontLines(true);
    }
    mState = state;
}

void VYXUnitsSpawnUI::_clearSelection() {
    if (mSelectedElem)
        resizeHolder(static_cast<UIElement*>(mSelectedElem->getProp<UIPUserData>()->getData2()), mCardSize);
    mSelectedElem = nullptr;
    mSelectedUnit = nullptr;
}

void VYXUnitsSpawnUI::_setScrollerEnabled(bool enabled) {
    if (mScroller)
        mScroller->setDisabled(!enabled, false);
}

bool VYXUnitsSpawnUI::onBattlefieldTouch(InputEvent& touch) {
    if (touch.all.count > 1 || mState != kSelected || !mSelectedElem)
        return false;
    if (touch.kind != 0)
        return true;
    UIElement* copy = mSelectedElem;
    _startDrag(copy, touchPoint(touch), mSelectedUnit);
    // The copy's button owns the rest of the touch: its release drops the card.
    InputEvent handed = touch;
    handed.changed.positions[0] = copy->getAbsCenter();
    handed.all.positions[0] = handed.changed.positions[0];
    copy->dispatchTouch(handed);
    return true;
}

} // namespace battle::ui
