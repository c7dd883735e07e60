#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/time_tools.h"

#include <cmath>
#include <tuple>

namespace battle {

namespace {

namespace vyx_context = api::vyx_current_battle_context;
namespace rules = ui::vyx_rules;
using gameAPI::Unit;
using Ease = TimeRange::InterpolateType;

constexpr int kExperimentsConfig = 27;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kCentre = 4;
constexpr unsigned kBottomCentre = 7;
constexpr float kCardScale = 0.6f;
constexpr float kRevealDelay = 0.8f;
// Names tried for a look-alike of the campaign's faction.
constexpr int kFactionTries = 20;
constexpr auto kFactionCampaign = gameAPI::Feature::Type::CampaignFaction;

ui_lib::text::Info whiteBold(Font::Size size, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.shadow = shadow;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIAffectorsWrapper* affectors(UIElement* element,
                              std::initializer_list<UIAffectorsWrapper::UIAffector*> list) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    for (UIAffectorsWrapper::UIAffector* affector : list)
        if (wrapper)
            wrapper->addAffector(affector);
        else
            delete affector;
    return wrapper;
}

uint32_t rollSeconds() {
    const plist::Elem entry = plist::Elem(config::get(kExperimentsConfig))
                                  .getElemByPath("vyx.additional_hero.hero_selection.roll_time");
    return tools::parseTimeIntervalSec(entry.getString("60s"));
}

// The look-alike of `best`'s type: a random name of it, of the campaign's
// faction in a faction campaign when one lies within the tries.
bool lookAlike(const Unit& best, Unit& out) {
    const std::vector<Unit::Name>& names = Unit::getNamesByType(Unit::getTypeByName(best.getName()));
    if (!TOLMAR_SOFT_ASSERT(!names.empty()))
        return false;
    size_t index = size_t(math::randomInt(0, int(names.size()) - 1));
    if (vyx_context::getCampaignType() == kFactionCampaign) {
        const auto faction = Unit::Faction(vyx_context::getFaction());
        for (int tried = 1; tried < kFactionTries && Unit::getFactionByName(names[index]) != faction; ++tried)
            index = (index + 1) % names.size();
    }
    return out.init(names[index], best.getTier(), best.getLevel(), true);
}

} // namespace

bool VYXNewUnitPopup::_validateCreationParam(Params& params) {
    if (!params.holds<bool>())
        return false;
    mWaitUnitPacks = params.getValue<bool>();
    return true;
}

void VYXNewUnitPopup::_onShow() {
    PopupPage::_onShow();
    _chooseUnits();
    _layout();
}

void VYXNewUnitPopup::_chooseUnits() {
    const Unit* hero = vyx_context::getAdsUnit();
    const Unit::Type heroType = hero ? Unit::getTypeByName(hero->getName()) : Unit::Type::Num;
    std::vector<const Unit*> owned;
    for (const std::shared_ptr<Unit>& unit : PlayerProfile::getUnitsInventory().getUnits())
        owned.push_back(unit.get());
    for (int i = 0; i < 3; ++i) {
        const auto type = Unit::Type(i);
        if (type == heroType) {
            mBestUnits[i].init(hero->getName(), hero->getTier(), hero->getLevel(), true);
        } else if (const Unit* best = vyx_context::findBestUnit(owned, type)) {
            lookAlike(*best, mBestUnits[i]);
        }
        TOLMAR_SOFT_ASSERT(mBestUnits[i].getName() != gameAPI::Unit::Name::Num);
    }
}

void VYXNewUnitPopup::_layout() {
    mStopIndex = rules::rollStopIndex(rollSeconds());
    mLastItemIndex = 0;
    UIElement* panel = ui_lib::line::create("Panel", {10.0f, 10.0f}, {0.0f, 0.0f}, 0x002F3F43u, 0.8f);
    getRoot()->addChild(panel);
    panel->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* strip) {
            strip->setSize({UIElement::getScreen()->getSize().x, 375.0f});
        },
        true);
    const std::weak_ptr<const int> alive = getLivenessToken();
    _createScreenBtn(true, [this, alive] {
        if (!alive.expired())
            _onTap();
    });
    for (const auto& [name, align, angle] :
         {std::tuple{"ArrowTop", kTopCentre, 0.0f}, std::tuple{"ArrowBottom", kBottomCentre, 180.0f}}) {
        UIElement* arrow = ui_lib::image::create(name, "vyx_roll_arrow", {0.0f, 0.0f});
        arrow->setAlignAndAnchor(align, align);
        arrow->getProp<UIPImage>()->setRotation(angle);
        arrow->getProp<UIPImage>()->setColor(0x0087D9FFu);
        arrow->setAlpha(0.7f, false);
        panel->addChild(arrow);
    }
    UIElement* title =
        ui_lib::text::create("Title", ui_tools::localize("IDS_RATING_ARENA_DEFENCE_HINT_TITLE"),
                             {800.0f, -1.0f}, whiteBold(Font::Size::S50, true), {0.0f, -15.0f}, true);
    title->setAlign(kTopCentre);
    title->setAnchor(kBottomCentre);
    panel->addChild(title);

    mScroller = ui_lib::empty::create({600.0f, 310.0f}, {0.0f, 0.0f});
    mScroller->setZOrder(10);
    panel->addChild(mScroller);
    mScroller->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* strip) {
            strip->setSize({UIElement::getScreen()->getSize().x, 300.0f});
        },
        true);
    auto* scroller = mScroller->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Horizontal, 10);
    scroller->setup([this](unsigned index) { return _createItem(index); }, [](unsigned) { return true; }, 0,
                    false);
    mScroller->setDisabled(true, true);
    _setStop(mStopIndex);

    UIElement* tap = ui_lib::text::createLocalized("Tap", "IDS_COMMON_TAP_ANYWHERE", {800.0f, -1.0f},
                                                   whiteBold(Font::Size::S17, true), {0.0f, -10.0f}, true);
    tap->setAlign(kBottomCentre);
    tap->setAnchor(kTopCentre);
    panel->addChild(tap);
}

void VYXNewUnitPopup::_setStop(int index) {
    mStopIndex = std::min(index, rules::kRollMaxStopIndex);
    const float width = mScroller ? mScroller->getSize().x : 0.0f;
    // The stop never lies behind the strip.
    mStopPos = std::max(rules::rollStopPos(mStopIndex, width), mScrollPos);
}

UIElement* VYXNewUnitPopup::_createItem(unsigned index) {
    mLastItemIndex = int(index);
    const Unit* hero = vyx_context::getAdsUnit();
    if (!hero)
        return nullptr;
    int slot = math::randomInt(0, 2);
    const int grade = math::randomInt(0, 2);
    UIElement* card = nullptr;
    if (int(index) == mStopIndex) {
        card = _createUnitCard(hero, int(vyx_context::getAdsUnitPower()), kCardScale);
    } else {
        // A slot left unset (a player without units of any type) shows the next set one.
        for (int tried = 0; tried < 3 && mBestUnits[slot].getName() == Unit::Name::Num; ++tried)
            slot = (slot + 1) % 3;
        card = _createUnitCard(mBestUnits[slot].getName() == Unit::Name::Num ? hero : &mBestUnits[slot],
                               grade, kCardScale);
    }
    UIElement* holder = ui_lib::empty::create("Empty", {190.0f, 0.0f}, {0.0f, 0.0f});
    if (card) {
        card->setAlignAndAnchor(kCentre, kCentre);
        holder->addChild(card);
    }
    return holder;
}

UIElement* VYXNewUnitPopup::_createUnitCard(const Unit* unit, int grade, float scale) {
    UIElement* card =
        units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(unit), true, scale, {0.0f, 0.0f});
    if (!card)
        return nullptr;
    for (int k = 0; k <= grade; ++k) {
        UIElement* mark = ui_lib::image::create("Power", "vyx_icon_power",
                                                {-99.0f * scale, (60.0f * float(k) - 23.0f) * scale}, scale);
        card->addChild(mark);
    }
    return card;
}

bool VYXNewUnitPopup::_unitPacksLoaded() const {
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    return !battleView || battleView->isLoaded();
}

bool VYXNewUnitPopup::_onUpdate(float dt) {
    if (mCloseRequested) {
        if (_unitPacksLoaded()) {
            mCloseRequested = false;
            close();
        }
        return true;
    }
    if (mScroller && !mRollFinished) {
        auto* scroller = mScroller->getProp<UIPDynamicScroller>();
        const float remaining = mStopPos - mScrollPos;
        const float position = mScrollPos + dt * rules::rollSpeed(remaining, mStopping);
        // No distance left ends the roll at once.
        if (!(remaining > 0.0f) || position >= mStopPos) {
            scroller->scrollForced({mStopPos - mScrollPos, 0.0f});
            mScrollPos = mStopPos;
            mRollFinished = true;
            mRevealDelay = kRevealDelay;
        } else {
            scroller->scrollForced({position - mScrollPos, 0.0f});
            mScrollPos = position;
        }
    } else if (mRollFinished && mRevealDelay > 0.0f) {
        mRevealDelay -= dt;
        if (mRevealDelay < 0.0f)
            _startAnim();
    }
    return true;
}

void VYXNewUnitPopup::_onTap() {
    if (!mStopping) {
        mStopping = true;
        _setStop(mLastItemIndex + 10);
    }
    if (!mAnimFinished)
        return;
    if (!mWaitUnitPacks || _unitPacksLoaded())
        close();
    else
        mCloseRequested = true;
}

void VYXNewUnitPopup::_startAnim() {
    const std::weak_ptr<const int> alive = getLivenessToken();
    UIAffectorsWrapper* fade =
        affectors(mScroller, {new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.225f, 1.0f, 0.0f)});
    if (fade)
        fade->finishCallback = [this, alive](UIAffectorsWrapper*) {
            if (!alive.expired())
                mAnimFinished = true;
        };
    else
        mAnimFinished = true;
    UIElement* panel = getRoot()->findChild("Panel");
    const Unit* hero = vyx_context::getAdsUnit();
    if (!panel || !hero)
        return;
    Unit shown;
    shown.init(hero->getName(), hero->getTier(), hero->getLevel(), true);
    const int grade = int(vyx_context::getAdsUnitPower());
    if (UIElement* card = _createUnitCard(&shown, grade, kCardScale)) {
        card->setZOrder(100);
        panel->addChild(card);
        affectors(card, {new PositionUIAffector(glm::vec2(0.0f, -25.0f), true, Ease::Linear, 0.0f, 0.45f),
                         new ScaleUIAffector(true, Ease::Linear, false, 0.0f, 0.45f, 1.0f, 1.15f)});
        if (UIElement* flash = _createUnitCard(&shown, 0, kCardScale)) {
            card->addChild(flash);
            flash->setBrightness(100.0f, true);
            affectors(flash, {new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.045f, 0.0f, 1.0f),
                              new AlphaUIAffector(true, true, Ease::Linear, 0.045f, 0.18f, 1.0f, 0.0f)});
        }
    }

    UIElement* row = ui_lib::empty::create("Empty", {10.0f, 10.0f}, {0.0f, 150.0f});
    auto* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("icon_power", {0.0f, 0.0f}, 0.6f));
    row->addChild(ui_lib::empty::create(glm::vec2(10.0f), {0.0f, 0.0f}));
    const uint32_t power =
        ui::lib::toUnsignedSaturated(vyx_context::getAdditionalHeroStatModifier() * float(shown.getPower()));
    row->addChild(ui_lib::text::create("Text", ui_tools::numberToString(power, true).data(), {800.0f, -1.0f},
                                       whiteBold(Font::Size::S35, false), {0.0f, 0.0f}, true));
    panel->addChild(row);
    row->setFadeAlpha(0.0f, true);
    affectors(row, {new AlphaUIAffector(true, true, Ease::Linear, 0.36f, 0.45f, 0.0f, 1.0f)});

    if (UIElement* title = panel->findChild("Title")) {
        title->setAlpha(0.0f, false);
        ui_tools::changeText(title, ui_tools::localize("IDS_BATTLE_VYX_MERCENARY"));
        affectors(title, {new AlphaUIAffector(false, false, Ease::Linear, 0.36f, 0.45f, 0.0f, 1.0f)});
    }
    for (const char* arrow : {"ArrowTop", "ArrowBottom"})
        if (UIElement* element = panel->findChild(arrow))
            affectors(element, {new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.135f, 1.0f, 0.0f)});
}

void registerVYXNewUnitPopup() {
    static PopupCreator<VYXNewUnitPopup> vYXNewUnitPopup{VYXNewUnitPopup::getPageName(), {0, 0}};
}

} // namespace battle
