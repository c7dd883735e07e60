#include "sources/Features/WarBase/View/Buildings/SmallViews.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/game_tools.h"

#include <cstdio>

namespace war_base::view {

namespace {

const ViewLayout kHQLayout{"building_hq", {0.0f, 0.0f}, {0.0f, 100.0f}, 4, {0.0f, -140.0f}};
const ViewLayout kSteelPlantLayout{"building_steel_plant", {0.0f, 0.0f}, {0.0f, 100.0f}, 4, {0.0f, -110.0f}};
const ViewLayout kAirportLayout{"building_airport", {0.0f, 0.0f}, {0.0f, -125.0f}, 4, {0.0f, -85.0f}};
const ViewLayout kOilPumpLayout{"building_oil_pump", {0.0f, -15.0f}, {90.0f, 100.0f}, 5, {0.0f, -90.0f}};
const ViewLayout kShootingRangeLayout{
    "building_shooting_range", {0.0f, 0.0f}, {90.0f, -120.0f}, 5, {0.0f, -70.0f}};
const ViewLayout kMilitaryAcademyLayout{
    "building_military_academy", {0.0f, 0.0f}, {-110.0f, -150.0f}, 3, {0.0f, -90.0f}};
const ViewLayout kResearchCenterLayout{
    "building_research_center", {0.0f, 0.0f}, {-80.0f, 100.0f}, 3, {0.0f, -150.0f}};
const ViewLayout kShopLayout{"building_shop", {0.0f, 0.0f}, {0.0f, 100.0f}, 4, {0.0f, -150.0f}};

// Where the oil pump's three pumps stand on its picture.
constexpr glm::vec2 kPumpPositions[OilPumpView::kPumps] = {{-14.0f, -19.0f}, {-34.0f, -8.0f}, {-57.0f, 2.0f}};

} // namespace

// ---- Mine-like views

LaidOutMineView::LaidOutMineView(MapView* map, api::Building* building, const ViewLayout& layout)
    : BaseMineView(map, building), mLayout(layout) {}

void LaidOutMineView::_initLayout() {
    mRootOffset = mLayout.rootOffset;
    mButtonsPos = mLayout.buttonsPos;
    mButtonsAnchor = mLayout.buttonsAnchor;
    mHintPos = mLayout.hintPos;
}

void LaidOutMineView::_recreateImpl() {
    _createRootElem();
    _createIconElem(mLayout.picture);
    _createBanner({});
    _createMineUI();
}

HQView::HQView(MapView* map, api::Building* building) : LaidOutMineView(map, building, kHQLayout) {
    recreate();
}

void HQView::_recreateImpl() {
    LaidOutMineView::_recreateImpl();
    if (!mBannerElem)
        return;
    const glm::vec2 half = mBannerElem->getSize() * 0.5f;
    if (UIElement* offer = ui::createBuildingsOfferIcon(half.x, half.y)) {
        mBannerElem->addChild(offer);
        offer->setPos({0.0f, -280.0f}, true);
    }
}

SteelPlantView::SteelPlantView(MapView* map, api::Building* building)
    : LaidOutMineView(map, building, kSteelPlantLayout) {
    recreate();
    _followHeadquarters();
}

AirportView::AirportView(MapView* map, api::Building* building)
    : LaidOutMineView(map, building, kAirportLayout) {
    recreate();
    _followHeadquarters();
}

ShootingRangeView::ShootingRangeView(MapView* map, api::Building* building)
    : LaidOutMineView(map, building, kShootingRangeLayout) {
    recreate();
    _followHeadquarters();
}

MilitaryAcademyView::MilitaryAcademyView(MapView* map, api::Building* building)
    : LaidOutMineView(map, building, kMilitaryAcademyLayout) {
    recreate();
    _followHeadquarters();
}

// ---- The oil pump

OilPumpView::OilPumpView(MapView* map, api::Building* building)
    : LaidOutMineView(map, building, kOilPumpLayout) {
    mAnimId = game_tools::_loadAnimFrames("oilanim_000%02d", 0, -1, false, false);
    TOLMAR_SOFT_ASSERT(mAnimId >= 0);
    recreate();
    _followHeadquarters();
}

OilPumpView::~OilPumpView() {
    // The pumps' elements go first: they play from the frames freed below.
    _stopSelectPulse();
    if (mRootElem) {
        mRootElem->destroy();
        mRootElem = nullptr;
        mIconElem = nullptr;
    }
    if (mAnimId >= 0)
        AnimSprite::removeFramesStorage(mAnimId);
}

void OilPumpView::_recreateImpl() {
    LaidOutMineView::_recreateImpl();
    if (!mIconElem || mAnimId < 0)
        return;
    const bool paused = mAPI->isUpgrading();
    for (int i = 0; i < kPumps; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "Anim_%d", i + 1);
        UIElement* pump = ui_tools::createElem(name, 1, mIconElem, ui_tools::getDefaultAlign(),
                                               ui_tools::getDefaultAnchor());
        pump->setPos(kPumpPositions[i], false);
        auto* anim = pump->getProp<UIPImageAnim>();
        anim->play(mAnimId, true);
        anim->setLoop(true);
        anim->gotoRandomFrame();
        anim->setPaused(paused);
        UIElement* highlight =
            ui_tools::createElem("hl", 0, pump, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
        auto* highlightAnim = highlight->getProp<UIPImageAnim>();
        highlightAnim->play(mAnimId, true);
        highlightAnim->setPaused(true);
        highlightAnim->setAdditive(true);
        highlight->setVisible(false);
    }
}

void OilPumpView::update(float) {
    if (!mIconElem)
        return;
    const UIPButton* button = mIconElem->findProp<UIPButton>();
    const Sprite* glow = button ? button->getHighlightSprite() : nullptr;
    for (int i = 0; i < kPumps; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "Anim_%d", i + 1);
        UIElement* pump = mIconElem->getChild(name);
        UIElement* highlight = pump ? pump->getChild("hl") : nullptr;
        if (!highlight)
            continue;
        const bool shown = glow && glow->isVisible();
        highlight->setVisible(shown);
        if (!shown)
            continue;
        highlight->setAlpha(glow->getColor().a, false);
        highlight->getProp<UIPImageAnim>()->gotoFrame(pump->getProp<UIPImageAnim>()->getFrame());
    }
}

// ---- Views with their own action

OwnActionView::OwnActionView(MapView* map, api::Building* building, const ViewLayout& layout,
                             std::vector<unsigned int> possibilities)
    : BuildingView(map, building), mLayout(layout) {
    mPossibilities = std::move(possibilities);
}

void OwnActionView::_initLayout() {
    mRootOffset = mLayout.rootOffset;
    mButtonsPos = mLayout.buttonsPos;
    mButtonsAnchor = mLayout.buttonsAnchor;
    mHintPos = mLayout.hintPos;
}

void OwnActionView::_recreateImpl() {
    _createRootElem();
    _createIconElem(mLayout.picture);
    _createBanner(mPossibilities);
    std::vector<ButtonInfo> buttons;
    buttons.push_back(_getOwnButtonInfo());
    buttons.push_back(_getButtonInfo(ButtonType::Upgrade));
    buttons.push_back(_getButtonInfo(ButtonType::FinishNow));
    _addSpeedUpButton(buttons);
    buttons.push_back(_getButtonInfo(ButtonType::Info));
    _createButtons(buttons);
}

ResearchCenterView::ResearchCenterView(MapView* map, api::Building* building)
    : OwnActionView(map, building, kResearchCenterLayout, {kResearchPossibility}) {
    recreate();
    _followHeadquarters();
}

BuildingView::ButtonInfo ResearchCenterView::_getOwnButtonInfo() {
    const unsigned int id = getId();
    return {ButtonType::Own,
            "icon_building_research",
            [id] { PopupPage::show("ResearchCenterPopup", Page::Params(id), nullptr); },
            "IDS_BUILDINGS_RESEARCHES_BUTTON_RESEARCH",
            {kResearchPossibility}};
}

bool ResearchCenterView::isButtonVisible(ButtonType type) const {
    return type == ButtonType::Own ? !mAPI->isUpgrading() : BuildingView::isButtonVisible(type);
}

bool ResearchCenterView::isButtonDisabled(ButtonType type) const {
    return type == ButtonType::Own ? mAPI->isUpgrading() : BuildingView::isButtonDisabled(type);
}

ShopView::ShopView(MapView* map, api::Building* building) : OwnActionView(map, building, kShopLayout, {}) {
    recreate();
    _followHeadquarters();
}

BuildingView::ButtonInfo ShopView::_getOwnButtonInfo() {
    return {ButtonType::Own,
            "icon_money",
            [] { PopupPage::show("ShopBySoftPopup", nullptr); },
            "IDS_WAR_BASE_BUTTON_SHOP",
            {}};
}

bool ShopView::isButtonVisible(ButtonType type) const {
    return type == ButtonType::Own ? mAPI->getLevel() != 0 : BuildingView::isButtonVisible(type);
}

} // namespace war_base::view
