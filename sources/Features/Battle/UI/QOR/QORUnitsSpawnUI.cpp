#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cmath>

namespace battle::ui {

namespace {

using api::QORBattlefield;
using Align = UIElement::Align;

constexpr float kCardScale = 0.36f;
constexpr float kCardSpacing = 100.0f;
constexpr int kCardZ = 200;
constexpr int kDraggedZShift = 100;
constexpr glm::vec2 kTouchPadding{5.0f, 10.0f};
constexpr glm::vec2 kStripSize{600.0f, 140.0f};
constexpr float kStripLift = 105.0f;
constexpr uint32_t kPanelColour = 0xFF0A212Au;
// Off the field: where the preview waits while the finger is over the HUD.
constexpr glm::vec2 kOffField{-10000.0f, -10000.0f};
constexpr glm::vec2 kPreviewStart{0.0f, 50.0f};
constexpr float kPausedSpeed = 0.001f;
constexpr float kPeriodicEventStarsLift = 15.0f;
constexpr unsigned kMoveX = 16, kMoveY = 20;

// One id counter for the battlefield's entries and this strip's placeholders.
int gLastPlaceholderId = 0;

glm::vec2 unpackDrag(uint64_t packed) {
    return {float(int16_t(packed >> 16)), float(int16_t(packed & 0xFFFFu))};
}

float screenHeight() {
    return render::get()->getScreenSize().y;
}

bool aboveDeadZone(const glm::vec2& point) {
    return point.y < screenHeight() - QORUnitsSpawnUI::kBottomDeadZone;
}

glm::vec2 toBattlefield(glm::vec2 screenPoint) {
    return view::params::toBattle(view::params::screenToField(screenPoint));
}

view::QORBattlefieldView* qorView() {
    return dynamic_cast<view::QORBattlefieldView*>(view::getBattlefieldView());
}

void showSpawnMarkers(const gameAPI::EquippedUnitWithState* unit) {
    if (view::QORBattlefieldView* battleView = qorView())
        battleView->showFrontLines(unit != nullptr,
                                   unit ? gameAPI::Unit::getTypeByName(unit->getUnit().getName())
                                        : gameAPI::Unit::Type(0));
}

UIElement* panelBand(const char* name, float alpha, const glm::vec2& size) {
    UIElement* band = ui_lib::image::create(name, "_white_4x4_", glm::vec2(0.0f));
    band->getProp<UIPImage>()->setColor(kPanelColour);
    band->setAlpha(alpha, false);
    band->setZOrder(-3);
    band->setSize(size);
    return band;
}

} // namespace

QORUnitsSpawnUI::QORUnitsSpawnUI(BasePage* page) : mPage(page) {}

QORUnitsSpawnUI::~QORUnitsSpawnUI() {
    // A battle page that closes while a card is held leaves the speed alone.
    speed_overrides::end(this);
    mCooldowns.clear();
    mDraggedUnit.reset();
}

UIElement* QORUnitsSpawnUI::_getContent() const {
    UIElement* root = mPage ? mPage->getRoot() : nullptr;
    return root ? root->findChild("__content") : nullptr;
}

UIElement* QORUnitsSpawnUI::_getScroller() const {
    UIElement* content = _getContent();
    return content ? content->findChild("OrdersScroller") : nullptr;
}

float QORUnitsSpawnUI::_cooldownLeft() {
    const QORBattlefield* battlefield =
        dynamic_cast<QORBattlefield*>(api::Battlefield::findDefaultInstance());
    return battlefield ? battlefield->getLeftSpawnCooldown().first : 0.0f;
}

// ---- The strip

void QORUnitsSpawnUI::refresh() {
    mCooldowns.clear();
    // The cards go with the old strip: nothing may point into it.
    if (mState != Idle)
        _cancel();
    mPressedElem = nullptr;
    mSelectedElem = nullptr;
    mSelectedUnit = nullptr;
    mDragUnitElem = nullptr;
    UIElement* content = _getContent();
    auto* battlefield = dynamic_cast<QORBattlefield*>(api::Battlefield::findDefaultInstance());
    if (!content || !battlefield)
        return;
    SimpleArray<SpawnInfo*, kMaxCards> spawnInfos;
    for (SpawnInfo* info : battlefield->getLeftSpawnInfos()) {
        if (!info || !info->unit)
            continue;
        if (!TOLMAR_SOFT_ASSERT(spawnInfos.canAdd()))
            break;
        spawnInfos.add(info);
    }
    if (UIElement* old = content->findChild("OrdersScroller"))
        old->destroy();
    const bool commanders = battlefield->hasCommanders(Team::Left);
    UIElement* scroller =
        ui_lib::scroller::create("OrdersScroller", 0, true, kStripSize,
                                 {commanders ? -25.0f : 0.0f, lib::getBottomInset() + kStripLift});
    scroller->setAlignAndAnchor(Align::BottomCenter, commanders ? Align::CenterRight : Align::Center);
    content->addChild(scroller);

    UIElement* background = panelBand("Background", 0.2f, {425.0f, 275.0f});
    background->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    background->setPos({0.0f, -5.0f});
    scroller->addChild(background);
    UIElement* band = panelBand("BackgroundLine", 0.4f, {425.0f, 22.0f});
    band->setAlignAndAnchor(Align::TopCenter, Align::BottomCenter);
    background->addChild(band);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S14;
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    band->addChild(
        ui_lib::text::createLocalized("IDS_HUD_BUTTON_UNITS", {800.0f, -1.0f}, style, glm::vec2(0.0f), true));

    auto* scrolling = scroller->getProp<UIPScroller>();
    for (size_t j = 0; j < spawnInfos.size(); ++j)
        scrolling->addElement(_createUnitElem(spawnInfos[j], {kCardSpacing * float(j), 0.0f}));
    scrolling->updateContent();
    if (UIElement* container = scrolling->getContainer())
        scroller->setSize(glm::max(container->getSize(), glm::vec2(1.0f)));
    updateCooldowns();
}

UIElement* QORUnitsSpawnUI::_createUnitElem(SpawnInfo* info, const glm::vec2& position) {
    const gameAPI::Unit& unit = info->unit->getUnit();
    UIElement* card = units_logic::ui::lib::card(&unit, true, kCardScale, glm::vec2(0.0f));
    mCardSize = card->getSize();
    UIElement* holder = ui_lib::empty::create(String::fromUInt(unit.getUID()).data(), mCardSize, position);
    holder->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    holder->setZOrder(kCardZ);
    holder->setTag(int(unit.getUID()));
    holder->addChild(card);
    UIPButton* button = holder->getProp<UIPButton>();
    button->setDraggable(true);
    button->setTouchFlag(true);
    button->setSilent(true);
    button->setTouchPadding(kTouchPadding);
    const api::BattleContext* context = api::BattleContext::get();
    if (context && context->getFeatureType() == gameAPI::Feature::Type::PeriodicEvent)
        if (UIElement* stars = card->getChildByPath("Card.Stars"))
            stars->setPos(stars->getPos() - glm::vec2(0.0f, kPeriodicEventStarsLift));
    holder->setEventHandler([this, holder, info](unsigned, unsigned code, uint64_t param) {
        return _onUnitElemEvent(holder, info, code, param);
    });
    auto cooldown = std::make_unique<QORUnitCooldown>(holder);
    mCooldowns.push_back(std::move(cooldown));
    return holder;
}

void QORUnitsSpawnUI::updateCooldowns() {
    const float left = _cooldownLeft();
    for (const std::unique_ptr<QORUnitCooldown>& cooldown : mCooldowns) {
        cooldown->setSize(cooldown->getOwnerSize());
        cooldown->update(left);
    }
}

UIElement* QORUnitsSpawnUI::getFirstUnitElem() const {
    UIElement* scroller = _getScroller();
    UIElement* container = scroller ? scroller->findChild("_container") : nullptr;
    return container ? container->getFirstChild() : nullptr;
}

// ---- A card's touch

bool QORUnitsSpawnUI::_onUnitElemEvent(UIElement* card, SpawnInfo* info, unsigned code, uint64_t param) {
    if (mDragUnitElem && mDragUnitElem != card)
        return false;
    if (code != UIPButton::Press && card != mPressedElem)
        return false;
    if (_cooldownLeft() > 0.0f)
        return false;
    switch (code) {
    case UIPButton::Press: {
        const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
        // A pause holds the battle's queue without touching its speed.
        if (!battlefield || battlefield->getState() == api::BattleState::Paused ||
            std::abs(battlefield->getSpeed()) < kPausedSpeed)
            return false;
        mPressedElem = card;
        if (mState == Idle)
            mDragDistance = glm::vec2(0.0f);
        if (!mIsSlowMotion) {
            mIsSlowMotion = true;
            speed_overrides::begin(this, mSlowMotionSpeed);
        }
        if (mSelectedElem && mSelectedElem != card) {
            _resetSize(mSelectedElem);
            mSelectedElem = nullptr;
            mSelectedUnit = nullptr;
        }
        return false;
    }
    case UIPButton::Released:
        if (mState == Dragged) {
            _setState(Idle, info);
        } else if (mState == Selected && card == mSelectedElem) {
            _cancel();
        } else {
            _setState(Selected, info);
            mSelectedElem = card;
            card->scaleToSize(mCardSize * kSelectedScale, false);
            mSelectedUnit = info->unit;
        }
        return true;
    case UIPButton::DragMove: {
        const glm::vec2 delta = unpackDrag(param);
        if (mState != Dragged) {
            if (mDragThreshold == glm::vec2(0.0f))
                mDragThreshold = render::get()->getScreenSize() * kDragShare;
            mDragDistance.x += std::abs(delta.x);
            mDragDistance.y -= delta.y;
            if (mDragDistance.x > mDragThreshold.x || mDragDistance.y > mDragThreshold.y) {
                glm::vec2 touch{0.0f};
                card->getProp<UIPButton>()->getDragInfo(&touch, nullptr);
                _startDrag(card, touch, info);
            }
            return true;
        }
        _moveDragged(delta);
        return true;
    }
    default:
        return false;
    }
}

void QORUnitsSpawnUI::_moveDragged(const glm::vec2& delta) {
    mDragUnitElem->setPos(mDragUnitElem->getPos() + delta);
    if (!mDraggedUnit)
        return;
    const glm::vec2 centre = mDragUnitElem->getAbsCenter();
    glm::vec2 target = kOffField;
    auto* battlefield = dynamic_cast<QORBattlefield*>(api::Battlefield::findDefaultInstance());
    if (battlefield && aboveDeadZone(centre)) {
        const glm::vec2 field = toBattlefield(centre);
        const int lane = qor_getLineByY(field.y);
        const gameAPI::Unit* unit = mPlaceholder.unit ? &mPlaceholder.unit->getUnit() : nullptr;
        const EventPoint spawn = battlefield->getSpawnPosition(Team::Left, unit, unsigned(lane), false);
        target = {spawn.x, spawn.y};
    }
    _sendPreview(target);
}

void QORUnitsSpawnUI::_sendPreview(const glm::vec2& fieldPoint) {
    if (!mDraggedUnit)
        return;
    BattleEvent place(BattleEvent::UnitMove, int32_t(mDraggedUnit->getUid()), int32_t(mDraggedUnit->getUid()),
                      0.0f);
    place.set<float>(kMoveX, fieldPoint.x);
    place.set<float>(kMoveY, fieldPoint.y);
    mDraggedUnit->onBattleEvent(place);
}

void QORUnitsSpawnUI::_startDrag(UIElement* card, glm::vec2 touch, SpawnInfo* info) {
    if (std::abs(touch.x) < 0.001f && std::abs(touch.y) < 0.001f)
        touch = card->getAbsCenter();
    if (!TOLMAR_SOFT_ASSERT(mDraggedUnit == nullptr))
        mDraggedUnit.reset();
    if (mState == Selected && mSelectedElem) {
        _resetSize(mSelectedElem);
        mSelectedElem = nullptr;
    }
    _setState(Dragged, info);
    mDragUnitElem = card;
    mPressedElem = card;
    card->scaleToSize(mCardSize * kSelectedScale, false);
    mDragOrigin = card->getPos();
    card->setZOrder(card->getZOrder() + kDraggedZShift);
    card->setPos(card->getPos() + (touch - card->getSize() * 0.5f) - card->getAbsPos());
    if (UIElement* scroller = _getScroller())
        scroller->setDisabled(true, false);
    mPlaceholder.unit = info ? info->unit : nullptr;
    view::QORBattlefieldView* battleView = qorView();
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (battleView && info && info->unit) {
        const gameAPI::Unit& unit = info->unit->getUnit();
        mDraggedUnit = battleView->createDragSquadView(unit.getName(), unit.getTier(), unit.getLevel(),
                                                       battlefield ? battlefield->getTimeLeft() : 0.0f);
        _sendPreview(kPreviewStart);
    }
}

void QORUnitsSpawnUI::_resetSize(UIElement* card) const {
    card->scaleToSize(mCardSize, false);
}

void QORUnitsSpawnUI::_cancel() {
    mPlaceholder.id = ++gLastPlaceholderId;
    mPlaceholder.unit = nullptr;
    _setState(Idle, &mPlaceholder);
}

void QORUnitsSpawnUI::_setState(int state, SpawnInfo* info) {
    if (state != Idle) {
        showSpawnMarkers(info ? info->unit : nullptr);
        mState = state;
        return;
    }
    if (UIElement* scroller = _getScroller())
        scroller->setDisabled(false, false);
    if (mIsSlowMotion) {
        mIsSlowMotion = false;
        speed_overrides::end(this);
    }
    if (mState == Selected) {
        if (mSelectedElem)
            _resetSize(mSelectedElem);
        mSelectedUnit = nullptr;
    }
    bool spawned = false;
    if (mState == Dragged && TOLMAR_SOFT_ASSERT(mDragUnitElem)) {
        UIElement* card = mDragUnitElem;
        _resetSize(card);
        const glm::vec2 drop = card->getAbsCenter();
        card->setPos(mDragOrigin);
        card->setZOrder(card->getZOrder() - kDraggedZShift);
        mDragUnitElem = nullptr;
        auto* battlefield = dynamic_cast<QORBattlefield*>(api::Battlefield::findDefaultInstance());
        if (battlefield && aboveDeadZone(drop) && _cooldownLeft() <= 0.0f && info && info->unit) {
            const glm::vec2 field = toBattlefield(drop);
            battlefield->spawnUnitAt(Team::Left, info, {field.x, field.y});
            spawned = true;
        }
    }
    mDraggedUnit.reset();
    // Idle holds no card: a release that follows an ignored press selects nothing.
    mPressedElem = nullptr;
    mSelectedElem = nullptr;
    showSpawnMarkers(nullptr);
    mState = Idle;
    if (spawned)
        refresh();
}

// ---- Touches of the page

void QORUnitsSpawnUI::onTouchBegan() {
    if (!mTouchForwarded)
        return;
    _cancel();
    mTouchForwarded = false;
}

bool QORUnitsSpawnUI::onUnhandledTouch(InputEvent& touch) {
    if (touch.all.count >= 2) {
        _cancel();
        mTouchForwarded = false;
        return false;
    }
    if (mState == Dragged && mDragUnitElem) {
        mTouchForwarded = true;
        mDragUnitElem->dispatchTouch(touch);
        return true;
    }
    mTouchForwarded = false;
    return false;
}

bool QORUnitsSpawnUI::onBattlefieldTouch(InputEvent& touch) {
    if (touch.all.count >= 2 || mState != Selected || !mSelectedElem)
        return false;
    if (touch.kind != 0)
        return true;
    UIElement* card = mSelectedElem;
    mPlaceholder.id = ++gLastPlaceholderId;
    mPlaceholder.unit = mSelectedUnit;
    _startDrag(card, touch.changed.count > 0 ? touch.changed.positions[0] : glm::vec2(0.0f), &mPlaceholder);
    InputEvent handOver = touch;
    handOver.changed.positions[0] = card->getAbsCenter();
    handOver.all.positions[0] = card->getAbsCenter();
    card->dispatchTouch(handOver);
    return true;
}

void QORUnitsSpawnUI::removeDraggedUnit() {
    mDraggedUnit.reset();
}

} // namespace battle::ui
