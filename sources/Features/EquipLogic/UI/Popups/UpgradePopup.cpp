#include "sources/Features/EquipLogic/UI/Popups/UpgradePopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace equip_logic::ui {
namespace {

namespace gp = equip_logic::api::grade_points;
using ResourceType = gameAPI::resource::Type;

constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kNextGradeColor = 0x00114E00u;
constexpr float kStarsPeriod = 2.0f;
constexpr float kFlashAlpha = 0.5f;
constexpr float kMaxColumnHeight = 390.0f;
constexpr int kMaterialKind = 0;
constexpr int kTokenKind = 1;
constexpr int kAttributeKind = 2;

struct BarLook {
    const char* icon;
    uint32_t color;
};
constexpr BarLook kBarAtMaximum{"upgrade_arrow_yellow", 0xFFFFE950u};
constexpr BarLook kBarRising{"upgrade_arrow_green", 0xFF43FF55u};
constexpr BarLook kBarPlain{"upgrade_arrow_blue", 0xFF0098E6u};

ui_lib::text::Info textStyle(Font::Name font, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = static_cast<Font::Size>(6);
    style.color = color;
    return style;
}

ui_lib::text::Info tierStyle(uint32_t color, uint32_t outline) {
    ui_lib::text::Info style = textStyle(Font::Name::TahomaRegular, color);
    style.outline = true;
    style.outlineThickness = 1;
    style.outlineColor = outline;
    return style;
}

std::string levelText(uint32_t level) {
    char value[32];
    std::snprintf(value, sizeof(value), "<fnt:Tahoma-Bold>%u</fnt>", level);
    return value;
}

UIElement* levelElement(const char* name, uint32_t level, uint32_t color) {
    return ui_lib::text::createLocalized(name, "IDS_COMMON_LEVEL", {{"&level", levelText(level), {}, false}},
                                         glm::vec2(250.0f, -1.0f),
                                         textStyle(Font::Name::TahomaRegular, color), glm::vec2(0.0f), true);
}

UIElement* tierElement(const char* name, const std::string& text, uint32_t color, uint32_t outline) {
    return ui_lib::text::create(name, text.c_str(), glm::vec2(250.0f, -1.0f), tierStyle(color, outline),
                                glm::vec2(0.0f), true);
}

bool hasAmount(const gameAPI::Resources& resources) {
    return std::any_of(resources.entries().begin(), resources.entries().end(),
                       [](const gameAPI::ResourceInfo& info) { return info.amount != 0; });
}

int customKind(const UIElement* elem, int& value) {
    const UIPCustomData* data = elem->findProp<UIPCustomData>();
    if (!data)
        return -1;
    value = data->getValue();
    return static_cast<int>(data->getDataType());
}

// A flash over `parent`: the image fading out from half alpha.
void flashImage(UIElement* parent, const char* image, float scale, float duration) {
    UIElement* flash = ui_lib::image::create(image, glm::vec2(0.0f), scale);
    parent->addChild(flash);
    ui_lib::fadeOut(flash, kFlashAlpha, duration);
}

// Shown or hidden whichever way the builder hid it.
void setShown(UIElement* elem, bool shown) {
    if (!elem)
        return;
    elem->setVisible(shown);
    elem->setHidden(!shown, 0);
}

} // namespace

UpgradePopup::~UpgradePopup() {
    mStarsTimer.reset();
    _stopAllAffectors();
}

UpgradePopup::Preview UpgradePopup::_emptyPreview() const {
    Preview empty;
    empty.tier = _kind().ladder->noneTier;
    return empty;
}

bool UpgradePopup::_isAtMaximum(const Preview& preview) const {
    return gp::isAtMaximum(*_kind().ladder, preview.tier, preview.grade);
}

bool UpgradePopup::_hasSelection() const {
    return !mSelectedLines.empty() || hasAmount(mSelectedResources);
}

UIElement* UpgradePopup::_paper() const {
    return getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper") : nullptr;
}

UIElement* UpgradePopup::_card() const {
    UIElement* paper = _paper();
    return paper ? paper->getChild(_kind().cardName) : nullptr;
}

void UpgradePopup::_onShow() {
    PopupPage::_onShow();
    _buildFrame();
    _recreateContent();
    regEvent(_kind().listEvent, [alive = getLivenessToken(), this](void*) {
        if (alive.expired())
            return;
        _recreateList();
        _updateList();
    });
}

void UpgradePopup::_buildFrame() {
    const auto run = [alive = getLivenessToken(), this](void (UpgradePopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);
    UIElement* close = ui_tools::placeInParent(
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   run(&UpgradePopup::_close), glm::vec2(34.0f, 32.0f), false));
    close->setAlign(UIElement::Align::TopRight);
    UIElement* help = ui_tools::placeInParent(
        ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                                   run(&UpgradePopup::_onHelp), glm::vec2(93.0f, 32.0f), false));
    help->setAlign(UIElement::Align::TopRight);
    UIElement* have = ui_tools::placeInParent(
        ui_lib::resources::have({ResourceType::Gold, ResourceType::Money}, glm::vec2(129.0f, 32.0f)));
    have->setAlign(UIElement::Align::TopRight);
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(glm::vec2(952.0f, 593.0f), glm::vec2(0.0f, 32.0f), 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    UIElement* header =
        ui_tools::placeInParent(ui_lib::empty::create("HeaderBG", glm::vec2(574.0f, 10.0f), glm::vec2(0.0f)));
    header->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    ui_tools::placeInParent(ui_lib::empty::create("Buttons", glm::vec2(10.0f), glm::vec2(0.0f)));
    ui_tools::placeInParent(
        ui_lib::line::create("Line", glm::vec2(2.0f, 528.0f), glm::vec2(108.0f, -3.0f), 0xFFD7C4A3u, 1.0f));
    ui_tools::popParent();
    ui_tools::popParent();
    ui_tools::popParent();
    ui_tools::clearParents();
}

void UpgradePopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.HaveResourcesPanel", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.HelpBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.Skin", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void UpgradePopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.HaveResourcesPanel", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.HelpBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Skin", glm::vec2(0.0f, 50.0f))});
}

void UpgradePopup::_recreateContent() {
    UIElement* paper = _paper();
    if (!paper)
        return;
    mStarsTimer.reset();
    _stopAllAffectors();
    mSelectedLines.clear();
    mSelectedResources.clear();
    mPrevPreview = _emptyPreview();
    mPreview = _emptyPreview();
    const ItemState own = _itemState();
    mPreview.tier = own.tier;
    mPreview.grade = own.grade;
    mPreview.gradePoints = own.gradePoints;
    mState = _isAtMaximum(mPreview) ? AtMaximum : Upgradable;

    UIElement* headerBg = paper->getChild("HeaderBG");
    headerBg->removeAllChildren(true);
    const std::string title = _headerTitle();
    headerBg->addChild(ui_lib::header::create(
        paper->getParent(), [title](UIElement* header) { ui_tools::changeText(header, title.c_str()); }));

    for (const char* name :
         {_kind().cardName, "AttributesListScroller", "AttributesList", "OverallPower", "UpgradePointsBar"})
        while (UIElement* old = paper->getChild(name))
            old->destroy();
    _addItemViews(paper);

    UIElement* buttons = paper->getChild("Buttons");
    if (mState == AtMaximum) {
        if (UIElement* old = paper->getChild("Text"))
            old->destroy();
        paper->addChild(ui_lib::text::createLocalized(
            "Text", "IDS_EQUIPS_UPGRADE_MAX_GRADE_DESC", glm::vec2(500.0f, -2.0f),
            textStyle(Font::Name::TahomaBold, 0xFF000000u), glm::vec2(-175.0f, 154.0f), true));
        buttons->removeAllChildren(true);
    } else {
        _buildBarAndButtons();
    }
    _recreateList();
}

void UpgradePopup::_buildBarAndButtons() {
    UIElement* paper = _paper();
    UIElement* holder = ui_lib::empty::create("UpgradePointsBar", glm::vec2(10.0f), glm::vec2(0.0f));
    paper->addChild(holder);
    UIElement* texts = ui_lib::empty::create("Texts", glm::vec2(10.0f), glm::vec2(-170.0f, 115.0f));
    texts->setZOrder(4);
    texts->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    texts->getProp<UIPLayout>()->setFitToContent(true);
    holder->addChild(texts);

    int shownTier = 0;
    uint32_t shownLevel = 0;
    _displayTier(mPreview.tier, mPreview.grade, shownTier, shownLevel);
    int nextTier = mPreview.tier;
    uint32_t nextGrade = mPreview.grade;
    gp::nextStep(*_kind().ladder, mPreview.tier, mPreview.grade, nextTier, nextGrade);
    int nextShownTier = 0;
    uint32_t nextShownLevel = 0;
    _displayTier(nextTier, nextGrade, nextShownTier, nextShownLevel);
    const auto spacer = [texts](float side) {
        texts->addChild(ui_lib::empty::create(glm::vec2(side), glm::vec2(0.0f)));
    };
    texts->addChild(tierElement("CurrentTier", _tierName(shownTier), _tierTextColor(shownTier),
                                _tierDarkColor(shownTier)));
    spacer(5.0f);
    texts->addChild(levelElement("CurrentGrade", shownLevel, 0xFF000000u));
    spacer(15.0f);
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(0.0f));
    arrow->getProp<UIPImage>()->setColor(kTextColor);
    texts->addChild(arrow);
    spacer(15.0f);
    texts->addChild(tierElement("NextTier", _tierName(nextShownTier), _tierTextColor(nextShownTier),
                                _tierDarkColor(nextShownTier)));
    spacer(5.0f);
    texts->addChild(levelElement("NextGrade", nextShownLevel, kNextGradeColor));

    UIElement* bar = ui_lib::progress_bar::create(
        "Bar", ui_lib::progress_bar::Type::Type0, ui_lib::progress_bar::Color::Color2,
        glm::vec2(518.0f, 23.0f), glm::vec2(-170.0f, 145.0f), true, false);
    holder->addChild(bar);
    ui_lib::progress_bar::setValueWithIcon(kBarPlain.icon, mPreview.gradePoints,
                                           gp::stepPoints(*_kind().ladder, mPreview.tier, mPreview.grade),
                                           bar);
    mBarPercent = bar->getProp<UIPBar>()->getValue();

    UIElement* buttons = paper->getChild("Buttons");
    buttons->removeAllChildren(true);
    UIElement* costPanel = ui_lib::empty::create("CostPanel", glm::vec2(10.0f), glm::vec2(-170.0f, 185.0f));
    costPanel->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    costPanel->getProp<UIPLayout>()->setFitToContent(true);
    buttons->addChild(costPanel);
    costPanel->addChild(ui_lib::text::createLocalized("IDS_COMMON_COST", glm::vec2(200.0f, -1.0f),
                                                      textStyle(Font::Name::TahomaRegular, 0xFF000000u),
                                                      glm::vec2(0.0f), true));
    costPanel->addChild(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
    costPanel->addChild(ui_lib::empty::create("Cost", glm::vec2(10.0f), glm::vec2(0.0f)));
    costPanel->setVisible(false);

    const auto run = [alive = getLivenessToken(), this](void (UpgradePopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    buttons->addChild(ui_lib::button::create(_kind().autoName, "IDS_EQUIPS_UPGRADE_AUTO",
                                             run(&UpgradePopup::_onAuto), glm::vec2(-295.0f, 234.0f)));
    UIElement* gradeUp = ui_lib::button::create("GradeUp", "IDS_COMMON_BUTTON_CONFIRM",
                                                run(&UpgradePopup::_onConfirm), glm::vec2(-55.0f, 234.0f));
    gradeUp->setSaturation(0.0f, false);
    buttons->addChild(gradeUp);
}

void UpgradePopup::_recreateList() {
    UIElement* paper = _paper();
    if (!paper)
        return;
    while (UIElement* old = paper->getChild("ItemsList"))
        old->destroy();
    if (mState == AtMaximum)
        return;
    const auto callback = [alive = getLivenessToken(), this](bool add) {
        return [alive, this, add](bool isItem, uint32_t id, uint32_t& count, uint32_t& total) {
            if (alive.expired())
                return false;
            return add ? _onItemAdd(isItem, id, count, total) : _onItemRemove(isItem, id, count, total);
        };
    };
    paper->addChild(_createList(callback(true), callback(false)));
}

bool UpgradePopup::_onItemAdd(bool isItem, uint32_t id, uint32_t& count, uint32_t& total) {
    const bool atMaximum = _isAtMaximum(mPreview);
    if (isItem) {
        total = _stackCount(id);
        auto line = std::find_if(mSelectedLines.begin(), mSelectedLines.end(),
                                 [id](const Line& entry) { return entry.uid == id; });
        if (line == mSelectedLines.end()) {
            if (atMaximum) {
                count = 0;
                return false;
            }
            mSelectedLines.push_back({id, 1});
            count = 1;
        } else {
            count = line->count;
            if (line->count >= total || atMaximum)
                return false;
            count = ++line->count;
        }
        _updateContent(false);
        return true;
    }
    const auto type = static_cast<ResourceType>(id);
    const uint64_t have = PlayerProfile::getResources().getAmount(type);
    const uint64_t chosen = mSelectedResources.getAmount(type);
    total = static_cast<uint32_t>(std::min<uint64_t>(have, UINT32_MAX));
    count = static_cast<uint32_t>(std::min<uint64_t>(chosen, UINT32_MAX));
    if (atMaximum || (chosen >= have && _kind().refuseAllTokensChosen))
        return false;
    const uint32_t step = gp::stepPoints(*_kind().ladder, mPreview.tier, mPreview.grade);
    const uint32_t missing = step > mPreview.gradePoints ? step - mPreview.gradePoints : 0;
    // The division in single precision, as the tokens' worth is counted.
    const uint32_t worth = std::max<uint32_t>(_tokenWorth(type), 1);
    const float needed = std::ceil(static_cast<float>(missing) / static_cast<float>(worth));
    const uint64_t spare = have > chosen ? have - chosen : 0;
    const uint64_t added = std::min<uint64_t>(spare, static_cast<uint64_t>(needed));
    if (added > 0)
        mSelectedResources.addResource({type, added});
    count = static_cast<uint32_t>(std::min<uint64_t>(chosen + added, UINT32_MAX));
    _updateContent(false);
    return true;
}

bool UpgradePopup::_onItemRemove(bool isItem, uint32_t id, uint32_t& count, uint32_t& total) {
    if (isItem) {
        total = _stackCount(id);
        count = 0;
        auto line = std::find_if(mSelectedLines.begin(), mSelectedLines.end(),
                                 [id](const Line& entry) { return entry.uid == id; });
        if (line != mSelectedLines.end()) {
            count = line->count > 0 ? --line->count : 0;
            if (count == 0)
                mSelectedLines.erase(line);
        }
    } else {
        const auto type = static_cast<ResourceType>(id);
        mSelectedResources.subtractResource({type, mSelectedResources.getAmount(type)});
        mSelectedResources.removeEmpty();
        count = 0;
        total = static_cast<uint32_t>(
            std::min<uint64_t>(PlayerProfile::getResources().getAmount(type), UINT32_MAX));
    }
    _updateContent(false);
    return true;
}

void UpgradePopup::_onAuto() {
    int tier = 0;
    uint32_t grade = 0;
    if (!gp::nextStep(*_kind().ladder, mPreview.tier, mPreview.grade, tier, grade))
        return;
    _fillTo(tier, grade);
    _updateContent(true);
    if (_kind().rebuildListOnAuto)
        _recreateList();
    _updateList();
}

void UpgradePopup::_updateList() {
    UIElement* list = _paper() ? _paper()->getChild("ItemsList") : nullptr;
    if (!list)
        return;
    // The cells lie in the scroller's container, or in the list itself.
    std::vector<UIElement*> cells;
    for (UIElement* holder : {list, list->getChild("_container")})
        for (UIElement* child = holder ? holder->getFirstChild() : nullptr; child; child = child->getNext())
            cells.push_back(child);
    for (UIElement* cell : cells) {
        int id = 0;
        const int kind = customKind(cell, id);
        char text[48];
        if (kind == kTokenKind) {
            const auto type = static_cast<ResourceType>(id);
            const uint64_t chosen = mSelectedResources.getAmount(type);
            if (chosen == 0)
                continue;
            std::snprintf(text, sizeof(text), "%" PRIu64 "/%" PRIu64, chosen,
                          PlayerProfile::getResources().getAmount(type));
            setShown(cell->getChild("Selected"), true);
            setShown(cell->getChild("Sub"), true);
        } else if (kind == kMaterialKind) {
            const uint32_t uid = static_cast<uint32_t>(id);
            const auto line = std::find_if(mSelectedLines.begin(), mSelectedLines.end(),
                                           [uid](const Line& entry) { return entry.uid == uid; });
            const bool selected = line != mSelectedLines.end();
            if (selected)
                std::snprintf(text, sizeof(text), "%u/%u", line->count, _stackCount(uid));
            else
                std::snprintf(text, sizeof(text), "%u", _stackCount(uid));
            setShown(cell->getChild("Selected"), selected);
            setShown(cell->getChild("Sub"), selected);
        } else {
            continue;
        }
        ui_tools::changeText(cell->getChild("Count"), text);
    }
}

void UpgradePopup::_updateContent(bool autoSelected) {
    if (mState == AtMaximum)
        return;
    mPrevPreview = mPreview;
    mPreview = _calcUpgrade();
    mStarsTimer.reset();
    const bool rose = mPreview.gradeUpgraded || mPreview.tierUpgraded;
    const bool moved = mPreview.tier != mPrevPreview.tier || mPreview.grade != mPrevPreview.grade;
    // The card first: a modified item's bonus row changes its alpha there,
    // and the row's gain fades in up to that alpha.
    if (mPreview.tier != mPrevPreview.tier)
        _updateCardBackground();
    _updateAttributes(rose, moved);
    _updatePower(rose, moved);
    _updateAbility();
    _updateStars(rose);
    _updateBar(rose, autoSelected);
    _updatePrice();
    if (UIElement* gradeUp = getRoot()->getChildByPath("Screen.Skin.Paper.Buttons.GradeUp"))
        gradeUp->setSaturation(_hasSelection() ? 1.0f : 0.0f, false);
}

void UpgradePopup::_updateAttributes(bool rose, bool moved) {
    UIElement* list = getRoot()->findChild("AttributesList");
    if (!list)
        return;
    if (!rose || moved)
        _stopAll(mAttributeAffectors);
    int n = 0;
    for (UIElement* row = list->getFirstChild(); row; row = row->getNext()) {
        int id = 0;
        if (customKind(row, id) != kAttributeKind)
            continue;
        UIElement* arrow = row->findChild("ArrowAddValue");
        UIElement* text = row->findChild("TextAddValue");
        setShown(arrow, rose);
        setShown(text, rose);
        if (!rose || !moved || !arrow || !text)
            continue;
        const std::string gain = _attributeAddText(id);
        if (!gain.empty())
            ui_tools::changeText(text, gain.c_str());
        const float alpha = row->getAlpha();
        const float delay = 0.1f * float(n++);
        const auto rowAnimation = [&](UIElement* elem, const glm::vec2& at, float start) {
            UIAffectorsWrapper* wrapper = _animate(
                elem,
                {new AlphaUIAffector(true, false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                 new PositionUIAffector(at, at, true, TimeRange::Linear, 0.0f, 0.0f),
                 new AlphaUIAffector(true, false, TimeRange::SineOut, start, start + 0.3f, 0.0f, alpha),
                 new PositionUIAffector(glm::vec2(20.0f, 0.0f), true, TimeRange::SineIn, start + 0.1f,
                                        start + 0.4f)},
                [elem, at, alpha] {
                    elem->setPos(at + glm::vec2(20.0f, 0.0f), true);
                    elem->setAlpha(alpha, true);
                });
            if (wrapper)
                mAttributeAffectors.push_back(wrapper);
        };
        rowAnimation(arrow, glm::vec2(132.0f, 9.0f), delay);
        rowAnimation(text, glm::vec2(175.0f, 9.0f), delay + 0.1f);
    }
}

void UpgradePopup::_updatePower(bool rose, bool moved) {
    UIElement* power = getRoot()->findChild("OverallPower");
    UIElement* text = power ? power->findChild("TextAddValue") : nullptr;
    if (!text)
        return;
    if (!rose) {
        UIAffectorsWrapper::destroy(mPowerAffectors);
        setShown(text, false);
        return;
    }
    setShown(text, true);
    if (!moved)
        return;
    UIAffectorsWrapper::destroy(mPowerAffectors);
    ui_tools::changeText(text, _powerAddText().c_str());
    const glm::vec2 base = text->getPos();
    mPowerAffectors =
        _animate(text,
                 {new AlphaUIAffector(true, false, TimeRange::SineIn, 0.0f, 0.3f, 0.0f, 1.0f),
                  new PositionUIAffector(base + glm::vec2(10.0f, 0.0f), base + glm::vec2(-10.0f, 0.0f), true,
                                         TimeRange::SineIn, 0.0f, 0.3f)},
                 [text] { text->setAlpha(1.0f, true); });
    if (mPowerAffectors)
        mPowerAffectors->endCallback = [alive = getLivenessToken(), this](UIAffectorsWrapper*) {
            if (!alive.expired())
                mPowerAffectors = nullptr;
        };
}

void UpgradePopup::_updateCardBackground() {
    UIElement* card = _card();
    UIElement* bkg = card ? card->getChild("Bkg") : nullptr;
    if (bkg) {
        bkg->getProp<UIPImage>()->setMaterial(_cardBackground(mPreview.tier).c_str(), false);
        bool hasBadge = false;
        const std::string badge = _plusBadge(mPreview.tier, hasBadge);
        for (const char* name : {"PlusTop", "PlusBottom"})
            if (UIElement* plus = bkg->getChild(name)) {
                if (hasBadge)
                    plus->getProp<UIPImage>()->setMaterial(badge.c_str(), false);
                plus->setHidden(!hasBadge, 0);
            }
        if (mGlowAffectors)
            UIAffectorsWrapper::finish(mGlowAffectors);
        if (mPrevPreview.tier < mPreview.tier) {
            UIElement* glow = bkg->getChild("Add");
            if (!glow) {
                glow = ui_lib::image::create("Add", "icon_equip_card_bkg_ascended", glm::vec2(0.0f));
                glow->getProp<UIPImage>()->setAdditive(true);
                glow->setAlpha(0.0f, false);
                glow->setZOrder(2);
                bkg->addChild(glow);
            }
            mGlowAffectors =
                _animate(glow,
                         {new AlphaUIAffector(true, false, TimeRange::SineOut, 0.0f, 0.5f, 1.0f, 0.0f),
                          new ScaleUIAffector(true, TimeRange::SineOut, false, 0.0f, 0.5f, 1.0f, 1.2f),
                          new ScaleUIAffector(true, TimeRange::Linear, false, 0.6f, 0.6f, 1.2f, 1.0f)},
                         [glow] { glow->setAlpha(0.0f, false); });
            if (mGlowAffectors)
                mGlowAffectors->endCallback = [alive = getLivenessToken(), this](UIAffectorsWrapper*) {
                    if (!alive.expired())
                        mGlowAffectors = nullptr;
                };
        }
    }
    _onPreviewTierChanged();
}

void UpgradePopup::_updateStars(bool rose) {
    UIElement* card = _card();
    if (!card)
        return;
    const uint32_t maxGrade = _kind().ladder->maxGrade(mPreview.tier);
    const bool ascended = mPreview.tier >= _kind().ascendedStarsTier;
    UIElement* column = card->getChild("Stars");
    if (column && mPreview.tier != mPrevPreview.tier && !ascended)
        for (int i = 0; i < 5; ++i)
            if (UIElement* star = column->getChild(std::to_string(i).c_str())) {
                star->setHidden(uint32_t(i) >= maxGrade, 0);
                setShown(star->getChild("Add"), false);
            }
    if (mPreview.grade == mPrevPreview.grade)
        return;
    const auto repeat = [this](void (UpgradePopup::*flash)()) {
        (this->*flash)();
        mStarsTimer = VantorTimer::create(
            [alive = getLivenessToken(), this, flash] {
                if (!alive.expired())
                    (this->*flash)();
            },
            true, "", kStarsPeriod);
    };
    if (column) {
        column->setHidden(ascended, 0);
        if (!ascended) {
            const ItemState own = _itemState();
            for (uint32_t i = 0; i < std::min<uint32_t>(maxGrade, 5); ++i) {
                UIElement* star = column->getChild(std::to_string(i).c_str());
                if (!star)
                    continue;
                const bool owned = mPreview.tier == own.tier && i < own.grade;
                star->getProp<UIPImage>()->setColor(owned ? 0xFFFFFFFFu : 0xFF000000u);
                star->setAlpha(owned ? 1.0f : 0.6f, false);
                setShown(star->getChild("Add"), !owned && i < mPreview.grade);
            }
            uint32_t gained = 0;
            if (mPreview.tier == mPrevPreview.tier)
                gained = mPreview.grade > mPrevPreview.grade ? mPreview.grade - mPrevPreview.grade : 0;
            else if (mPrevPreview.tier < mPreview.tier)
                gained = mPreview.grade;
            if (gained > 0)
                repeat(&UpgradePopup::_flashStars);
        }
    }
    if (UIElement* star = card->getChild("Star")) {
        star->setHidden(!ascended, 0);
        if (ascended) {
            setShown(star->getChild("Add"), rose);
            int shownTier = 0;
            uint32_t level = 0;
            _displayTier(mPreview.tier, mPreview.grade, shownTier, level);
            if (UIElement* number = star->getChild("NumStars")) {
                ui_tools::changeText(number, std::to_string(level).c_str());
                number->setHidden(level == 0, 0);
            }
            if (rose)
                repeat(&UpgradePopup::_flashStar);
        }
    }
}

void UpgradePopup::_updateBar(bool rose, bool autoSelected) {
    UIElement* holder = _paper()->getChild("UpgradePointsBar");
    UIElement* bar = holder ? holder->getChild("Bar") : nullptr;
    if (!bar)
        return;
    const gp::Ladder& ladder = *_kind().ladder;
    const bool atMaximum = _isAtMaximum(mPreview);
    int nextTier = mPreview.tier;
    uint32_t nextGrade = mPreview.grade;
    gp::nextStep(ladder, mPreview.tier, mPreview.grade, nextTier, nextGrade);
    int shownTier = 0;
    uint32_t shownLevel = 0;
    _displayTier(nextTier, nextGrade, shownTier, shownLevel);
    if (UIElement* tierText = holder->getChildByPath("Texts.NextTier")) {
        ui_tools::changeText(tierText, _tierName(shownTier).c_str());
        if (UIPText* text = tierText->findProp<UIPText>()) {
            text->setColor(_tierTextColor(shownTier));
            text->setOutline(1, _tierDarkColor(shownTier));
        }
    }
    if (UIElement* gradeText = holder->getChildByPath("Texts.NextGrade")) {
        std::string text =
            ui_tools::localizeWithParams("IDS_COMMON_LEVEL", {{"&level", levelText(shownLevel), {}, false}});
        if (atMaximum)
            text += std::string(" <fnt:Tahoma-Bold>") + ui_tools::localize("IDS_COMMON_MAX_SHORT") + "</fnt>";
        ui_tools::changeText(gradeText, text.c_str());
    }

    UIPBar* fill = bar->getProp<UIPBar>();
    // A running fill ends at the last preview's value, which the animation
    // reaches only in whole percents.
    UIAffectorsWrapper::destroy(mBarAffectors);
    fill->setValue(mBarPercent);
    const float before = fill->getValue();
    if (atMaximum) {
        // A highest grade of 0 or a step of 0 points still reads as full.
        const int maxTier = ladder.maxTier(mPreview.tier);
        const uint32_t highest = ladder.maxGrade(maxTier);
        const uint32_t points = highest > 0 ? ladder.pointsForGrade(maxTier, highest - 1) : 0;
        ui_lib::progress_bar::setValue(points, points, bar);
        fill->setValue(100.0f);
    } else {
        ui_lib::progress_bar::setValue(mPreview.gradePoints,
                                       gp::stepPoints(ladder, mPreview.tier, mPreview.grade), bar);
    }
    const float after = fill->getValue();
    mBarPercent = after;
    const bool up =
        mPreview.tier > mPrevPreview.tier ||
        (mPreview.tier == mPrevPreview.tier &&
         (mPreview.grade > mPrevPreview.grade ||
          (mPreview.grade == mPrevPreview.grade && mPreview.gradePoints > mPrevPreview.gradePoints)));
    fill->setValue(before);
    mBarAffectors = _animate(
        bar,
        {new ProgressBarUIAffector(unsigned(std::min(before, 100.0f)), unsigned(std::min(after, 100.0f)),
                                   TimeRange::SineOut, 0.0f, 0.3f)},
        [fill, after] { fill->setValue(after); });
    if (mBarAffectors)
        mBarAffectors->endCallback = [alive = getLivenessToken(), this](UIAffectorsWrapper*) {
            if (!alive.expired())
                mBarAffectors = nullptr;
        };
    if (up)
        if (UIElement* filled = fill->getBarElement()) {
            UIElement* line = ui_lib::line::create(filled->getSize(), glm::vec2(0.0f), 0xFFFFFFFFu, 1.0f);
            filled->addChild(line);
            if (ui_lib::fadeOut(line, kFlashAlpha, 0.3f))
                UIPConnection::getOrCreate(filled)->connect(UIPConnection::getOrCreate(line),
                                                            UIPConnection::Size);
        }

    const BarLook& look = atMaximum ? kBarAtMaximum : rose ? kBarRising : kBarPlain;
    fill->setColor(look.color);
    if (UIElement* icon = bar->getChildByPath("_content.Image")) {
        icon->getProp<UIPImage>()->setMaterial(look.icon, false);
        if (up)
            flashImage(icon, look.icon, 1.0f, 0.3f);
    }

    if (before == after)
        return;
    const bool down =
        mPreview.tier <= mPrevPreview.tier &&
        (mPreview.grade < mPrevPreview.grade || (mPreview.grade == mPrevPreview.grade && after < before));
    tolmar_fmod::playEvent(down           ? "Equipment_Upgrade_Progress_Remove"
                           : autoSelected ? "Equipment_Upgrade_Progress_Add_Auto"
                                          : "Equipment_Upgrade_Progress_Add");
}

void UpgradePopup::_updatePrice() {
    UIElement* panel = getRoot()->getChildByPath("Screen.Skin.Paper.Buttons.CostPanel");
    if (!panel)
        return;
    const bool priced = hasAmount(mPreview.price);
    panel->setVisible(priced);
    UIElement* cost = panel->getChild("Cost");
    if (!priced || !cost)
        return;
    cost->removeAllChildren(true);
    UIElement* price = ui_lib::resources::costV2(mPreview.price, true, glm::vec2(0.0f), true);
    cost->addChild(price);
    cost->setSize(price->getSize());
}

void UpgradePopup::_onConfirm() {
    if (!_hasSelection()) {
        InGameNotification::show(ui_tools::localize("IDS_EQUIPS_UPGRADE_SELECT_ANY_COMPONENT"));
        return;
    }
    _showConfirmPopup();
}

void UpgradePopup::_showConfirmPopup() {
    const Preview result = _calcUpgrade();
    if (!PlayerProfile::getResources().hasEnough(result.price, false)) {
        resource_tool::showNotEnoughtWarning(result.price);
        return;
    }
    UIElement* content = _confirmContent(result);
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_YES"),
                                  [alive = getLivenessToken(), this] {
                                      if (!alive.expired() && _upgrade())
                                          _recreateContent();
                                      return YesNoDialog::CloseImmediately;
                                  }),
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_NO")),
    };
    YesNoDialog::PopupParam param(0, String(_kind().confirmTitle), content, buttons, 2, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

UIElement* UpgradePopup::_confirmContent(const Preview& result) const {
    UIElement* content = ui_lib::empty::create(glm::vec2(800.0f, 370.0f), glm::vec2(0.0f));
    UIElement* column = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    float y = 0.0f;
    const auto place = [column, &y](UIElement* elem) {
        elem->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
        elem->setPos(glm::vec2(0.0f, y), true);
        column->addChild(elem);
        return elem;
    };
    const ui_lib::text::Info style = textStyle(Font::Name::TahomaRegular, kTextColor);
    const auto line = [&] {
        UIElement* separator =
            ui_lib::line::create(glm::vec2(838.0f, 2.0f), glm::vec2(0.0f), 0xFFE6D0ACu, 1.0f);
        y -= 2.0f;
        place(separator);
        y += separator->getSize().y + 3.0f + 2.0f;
    };
    const auto heading = [&](const char* key) {
        y += place(ui_lib::text::createLocalized(key, glm::vec2(580.0f, -1.0f), style, glm::vec2(0.0f), true))
                 ->getSize()
                 .y +
             5.0f;
    };
    const auto row = [&](const gameAPI::Reward& reward, float scale) {
        UIElement* holder = place(ui_lib::empty::create(glm::vec2(10.0f, 120.0f), glm::vec2(0.0f)));
        UIElement* items = ui_lib::reward::availableAt(reward, glm::vec2(0.0f), 7,
                                                       ui_lib::reward::LockedType::None, true, false, scale);
        if (items) {
            holder->addChild(items);
            holder->setSize(items->getSize());
        }
        return holder;
    };
    y = place(ui_lib::text::createLocalized("IDS_MEDALS_UPGRADE_CONFIRM_TEXT",
                                            {{"&name", _itemName(), {}, false}}, glm::vec2(580.0f, -3.0f),
                                            style, glm::vec2(0.0f), true))
            ->getSize()
            .y +
        10.0f;
    line();
    heading("IDS_MEDALS_UPGRADE_CONFIRM_RESULT");
    gameAPI::Reward outcome;
    outcome.addItem(_resultItem(), true);
    for (const gameAPI::ResourceInfo& returned : result.returnedResources.entries())
        if (returned.amount != 0)
            outcome.addItem(gameAPI::RewardItem(returned), true);
    y += row(outcome, 0.5f)->getSize().y + 10.0f;
    line();
    heading("IDS_MEDALS_UPGRADE_CONFIRM_SOURCE");
    gameAPI::Reward sources;
    _addSourceItems(sources);
    for (const gameAPI::ResourceInfo& token : mSelectedResources.entries())
        if (token.amount != 0)
            sources.addItem(gameAPI::RewardItem(token), true);
    const float last = row(sources, 0.4f)->getSize().y;
    column->setSize(glm::vec2(10.0f, y + last + 10.0f));
    _placeConfirmColumn(content, column);
    return content;
}

void UpgradePopup::_placeConfirmColumn(UIElement* content, UIElement* column) {
    if (column->getSize().y <= kMaxColumnHeight) {
        column->setPos(glm::vec2(0.0f, 7.0f), true);
        content->addChild(column);
        return;
    }
    UIElement* scroller =
        ui_lib::scroller::createVertical(glm::vec2(840.0f, kMaxColumnHeight), glm::vec2(0.0f, 3.0f));
    content->addChild(scroller);
    column->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    scroller->addChild(column);
    scroller->getProp<UIPScroller>()->updateContent();
}

void UpgradePopup::_onHelp() {
    HelpPopup::PopupParam param;
    param.title = _kind().helpTitle;
    param.text = _kind().helpText;
    PopupPage::show(HelpPopup::getPageName(), Page::Params(param), nullptr);
}

void UpgradePopup::_flashStars() {
    UIElement* card = _card();
    UIElement* column = card ? card->getChild("Stars") : nullptr;
    if (!column)
        return;
    for (uint32_t i = 0; i < mPreview.grade; ++i) {
        UIElement* add = column->getChildByPath((std::to_string(i) + ".Add").c_str());
        if (!add)
            break;
        if (!add->isVisible() || add->isHidden())
            continue;
        flashImage(add, "star_level_green", 1.0f, 0.5f);
    }
}

void UpgradePopup::_flashStar() {
    UIElement* card = _card();
    UIElement* add = card ? card->getChildByPath("Star.Add") : nullptr;
    if (add && add->isVisible() && !add->isHidden())
        flashImage(add, "star_rate_us_green", 0.85f, 0.5f);
}

UIAffectorsWrapper* UpgradePopup::_animate(UIElement* elem,
                                           std::initializer_list<UIAffectorsWrapper::UIAffector*> affectors,
                                           const std::function<void()>& finalLook) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(elem, -1);
    if (!wrapper) {
        for (UIAffectorsWrapper::UIAffector* affector : affectors)
            affector->release();
        finalLook();
        return nullptr;
    }
    for (UIAffectorsWrapper::UIAffector* affector : affectors)
        wrapper->addAffector(affector);
    wrapper->endCallback = [alive = getLivenessToken(), this](UIAffectorsWrapper* ended) {
        if (!alive.expired())
            _forgetAffectors(ended);
    };
    return wrapper;
}

void UpgradePopup::_forgetAffectors(UIAffectorsWrapper* wrapper) {
    for (Affectors* list : {&mAttributeAffectors, &mAbilityAffectors}) {
        const auto found = std::find(list->begin(), list->end(), wrapper);
        if (found != list->end())
            list->erase(found);
    }
}

void UpgradePopup::_stopAll(Affectors& wrappers) {
    Affectors stopping;
    stopping.swap(wrappers);
    for (UIAffectorsWrapper* wrapper : stopping)
        UIAffectorsWrapper::destroy(wrapper);
}

void UpgradePopup::_stopAllAffectors() {
    _stopAll(mAttributeAffectors);
    _stopAll(mAbilityAffectors);
    for (UIAffectorsWrapper** single : {&mBarAffectors, &mPowerAffectors, &mGlowAffectors})
        if (*single)
            UIAffectorsWrapper::destroy(*single);
}

} // namespace equip_logic::ui
