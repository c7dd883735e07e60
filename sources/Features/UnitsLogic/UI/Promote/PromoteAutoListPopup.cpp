#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoListPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_cards.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_rising.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <iterator>

namespace units_logic::ui {
namespace {

using lib::UCTabTypes;

constexpr float kCardScale = 0.36f;
constexpr float kFirstDonorX = -170.0f;
constexpr float kDonorStep = 115.0f;
constexpr unsigned kDonorPlaces = 4;
constexpr float kResultX = 337.0f;

UIElement* sign(const char* text, float x) {
    ui_lib::text::Info style;
    style.font = static_cast<Font::Name>(1);
    style.size = static_cast<Font::Size>(8);
    style.color = 0xFF000000u;
    return ui_lib::text::create(text, {50.0f, -1.0f}, style, {x, 0.0f}, true);
}

void place(UIElement* row, UIElement* card, float x, int zOrder = 0) {
    if (!card)
        return;
    card->setPos({x, 0.0f}, true);
    if (zOrder != 0)
        card->setZOrder(zOrder);
    row->addChild(card);
}

// A list whose rows are made on demand from a record list copied into the popup.
UIElement* dynamicList(const glm::vec2& size) {
    UIElement* list = ui_lib::empty::create("List", size, {0.0f, 23.0f});
    list->setZOrder(20);
    list->getProp<UIPDynamicScroller>()->setScrollType(UIPDynamicScroller::Vertical, 50);
    return list;
}

} // namespace

bool PromoteAutoListPopup::_validateCreationParam(Params& params) {
    if (!params.holds<UCTabTypes>())
        return false;
    mType = params.getValue<UCTabTypes>();
    return true;
}

void PromoteAutoListPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({911.0f, 641.0f}, true, {0.0f, 5.0f});
    paper->addChild(ui_lib::header::create(paper, "IDS_UNITS_PROMOTE_AUTO_TITLE"));
    paper->addChild(dynamicList({874.0f, 434.0f}));
    ui_tools::popParent();
    UIElement* promote =
        ui_tools::placeInParent(ui_lib::button::create("PromoteBtn", "IDS_UNITS_PROMOTE_PROMOTE",
                                                       [alive = getLivenessToken(), this] {
                                                           if (!alive.expired())
                                                               _onPromote();
                                                       },
                                                       {0.0f, 58.0f}));
    promote->setAlign(7);
    ui_tools::clearParents();
    _content();
}

void PromoteAutoListPopup::_content() {
    mUnitInfos.clear();
    mCommanderInfos.clear();
    mTickedUids.clear();
    size_t count = 0;
    if (mType == UCTabTypes::Units && promote::unitRising()) {
        mUnitInfos = promote::unitRising()->getAutoRiseInfos();
        for (const auto& info : mUnitInfos)
            mTickedUids.push_back(info.target);
        count = mUnitInfos.size();
    } else if (mType == UCTabTypes::Commanders && promote::commanderRising()) {
        mCommanderInfos = promote::commanderRising()->getAutoRiseList();
        for (const auto& info : mCommanderInfos)
            mTickedUids.push_back(info.uid);
        count = mCommanderInfos.size();
    }
    UIElement* list = getRoot()->findChild("List");
    if (UIElement* button = getRoot()->findChild("PromoteBtn"))
        button->setDisabled(mTickedUids.empty(), true);
    if (!list)
        return;
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->clearItems();
    if (mType != UCTabTypes::Units && mType != UCTabTypes::Commanders)
        return;
    const auto alive = getLivenessToken();
    scroller->setup(
        [alive, this](unsigned int index) -> UIElement* {
            if (alive.expired())
                return nullptr;
            if (mType == UCTabTypes::Units)
                return _row(mUnitInfos[index].target, mUnitInfos[index].donors);
            return _row(mCommanderInfos[index].uid, mCommanderInfos[index].donorUIDs);
        },
        [count](unsigned int index) { return index < count; }, 0, false);
}

UIElement* PromoteAutoListPopup::_item(unsigned int uid, unsigned int donorsCount, gameAPI::Unit::Tier tier) {
    UIElement* row = ui_lib::empty::create(glm::vec2(156.0f), glm::vec2(0.0f));
    UIElement* checkBox = ui_lib::image::create("CheckBox", "check_box_2_frame", {-383.0f, 0.0f});
    checkBox->getProp<UIPImage>()->setColor(0xFF000000u);
    UIPButton* button = checkBox->getProp<UIPButton>();
    button->setTouchPadding({20.0f, 20.0f});
    button->setClickCallback([alive = getLivenessToken(), this, uid, checkBox] {
        if (!alive.expired())
            _toggle(uid, checkBox);
    });
    checkBox->addChild(ui_lib::image::create("Marker", "check_box_2_marker", {5.0f, -5.0f}, 0.7f));
    _showTicked(checkBox, _isTicked(uid));
    row->addChild(checkBox);
    for (unsigned k = donorsCount; k < kDonorPlaces; ++k) {
        UIElement* place = ui_lib::image::create(
            "icon_card_bkg_crude", {kFirstDonorX + static_cast<float>(k) * kDonorStep, 0.0f}, kCardScale);
        place->getProp<UIPImage>()->setColor(0xFF000000u);
        place->setAlpha(0.05f, false);
        row->addChild(place);
    }
    row->addChild(ui_lib::wreath::create({kResultX, 0.0f}, lib::getRarityRGB(static_cast<unsigned int>(tier)),
                                         true, 0xFF624C2Au, 0.56f));
    row->addChild(sign("+", -231.0f));
    row->addChild(sign("=", 250.0f));
    return row;
}

UIElement* PromoteAutoListPopup::_row(uint32_t uid, const std::vector<uint32_t>& donors) {
    const int tier = promote::nextTier(promote::currentTier(mType, uid));
    UIElement* row =
        _item(uid, static_cast<unsigned int>(donors.size()), static_cast<gameAPI::Unit::Tier>(tier));
    place(row, promote::ownedCard(mType, uid, true, kCardScale), -293.0f);
    // The last donor of the list comes first.
    for (size_t k = 0; k < donors.size(); ++k)
        place(row, promote::ownedCard(mType, donors[donors.size() - 1 - k], true, kCardScale),
              kFirstDonorX + static_cast<float>(k) * kDonorStep);
    place(row, promote::cardAtTier(mType, uid, tier, true, kCardScale), kResultX, 10);
    return row;
}

bool PromoteAutoListPopup::_isTicked(uint32_t uid) const {
    return promote::contains(mTickedUids, uid);
}

void PromoteAutoListPopup::_showTicked(UIElement* checkBox, bool ticked) {
    checkBox->setAlpha(ticked ? 1.0f : 0.5f, false);
    if (UIElement* marker = checkBox->getChild("Marker"))
        marker->setVisible(ticked);
}

void PromoteAutoListPopup::_toggle(uint32_t uid, UIElement* checkBox) {
    const auto found = std::find(mTickedUids.begin(), mTickedUids.end(), uid);
    if (found == mTickedUids.end())
        mTickedUids.push_back(uid);
    else
        mTickedUids.erase(found);
    _showTicked(checkBox, _isTicked(uid));
    if (UIElement* button = getRoot()->findChild("PromoteBtn"))
        button->setDisabled(mTickedUids.empty(), true);
}

void PromoteAutoListPopup::_onPromote() {
    bool risen = false;
    std::vector<uint32_t> risenUids;
    if (mType == UCTabTypes::Units && promote::unitRising()) {
        std::vector<api::UnitRisingLogic::AutoRiseInfo> infos = promote::unitRising()->getAutoRiseInfos();
        std::erase_if(infos, [this](const auto& info) { return !_isTicked(info.target); });
        if (infos.empty())
            return;
        for (const auto& info : infos)
            risenUids.push_back(info.target);
        risen = promote::unitRising()->rise(infos);
    } else if (mType == UCTabTypes::Commanders && promote::commanderRising()) {
        std::vector<commanders_logic::api::CommanderRisingLogic::RiseInfo> infos =
            promote::commanderRising()->getAutoRiseList();
        std::erase_if(infos, [this](const auto& info) { return !_isTicked(info.uid); });
        if (infos.empty())
            return;
        for (const auto& info : infos)
            risenUids.push_back(info.uid);
        risen = promote::commanderRising()->rise(infos);
    } else {
        return;
    }
    if (!risen) {
        // Nothing rose: the list shows what can still rise now.
        promote::toast(mType == UCTabTypes::Units ? "IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING"
                                                  : "IDS_COMMANDERS_PROMOTE_AUTO_PROMOTE_WARNING");
        _content();
        return;
    }
    // In ticking order, without the ticked rows the fresh list no longer held.
    PromoteAutoResultPopup::PopupParam result;
    std::copy_if(mTickedUids.begin(), mTickedUids.end(), std::back_inserter(result.uids),
                 [&risenUids](uint32_t uid) { return promote::contains(risenUids, uid); });
    result.type = static_cast<int32_t>(mType);
    PopupListener* listener = page_manager::getPopupListener(this);
    // Closed first, so that a full popup stack still takes the result.
    closeImmediately();
    PopupPage::show(PromoteAutoResultPopup::getPageName(), Page::Params(result), listener);
}

} // namespace units_logic::ui
