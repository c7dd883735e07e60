#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftCompatibleUnitsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/Shop/UI/ShopBySoft/soft_shop_widgets.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <map>

namespace shop::ui {
namespace {

using Align = UIElement::Align;

constexpr size_t kCardsPerRow = 5;
constexpr glm::vec2 kFirstCard{69.0f, 83.0f};
constexpr glm::vec2 kCardStep{109.0f, 150.0f};

} // namespace

void ShopBySoftCompatibleUnitsPopup::registerPage() {
    static PopupCreator<ShopBySoftCompatibleUnitsPopup> creator{getPageName(), {0, 0}};
}

void ShopBySoftCompatibleUnitsPopup::sortUnits(std::vector<std::shared_ptr<gameAPI::Unit>>& units) {
    std::map<uint32_t, uint32_t> powers;
    auto power = [&powers](const gameAPI::Unit& unit) {
        const auto found = powers.find(unit.getUID());
        if (found != powers.end())
            return found->second;
        return powers[unit.getUID()] = unit.getPower(unit.getLevel(), unit.getTier());
    };
    std::sort(units.begin(), units.end(), [&power](const auto& a, const auto& b) {
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        if (a->getLevel() != b->getLevel())
            return a->getLevel() > b->getLevel();
        const uint32_t powerA = power(*a);
        const uint32_t powerB = power(*b);
        if (powerA != powerB)
            return powerA > powerB;
        return a->getUID() < b->getUID();
    });
}

ShopBySoftCompatibleUnitsPopup::ShopBySoftCompatibleUnitsPopup() = default;

ShopBySoftCompatibleUnitsPopup::~ShopBySoftCompatibleUnitsPopup() = default;

bool ShopBySoftCompatibleUnitsPopup::_validateCreationParam(Params& params) {
    if (!params.holds<gameAPI::Equip::Info>())
        return false;
    mInfo = params.getValue<gameAPI::Equip::Info>();
    return true;
}

void ShopBySoftCompatibleUnitsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();
    ui_tools::pushParent(root);
    std::vector<std::shared_ptr<gameAPI::Unit>> units = lib::getCompatibleUnits(mInfo);
    sortUnits(units);
    const bool large = units.size() >= 6;

    UIElement* skin = ui_lib::skin::create({640.0f, large ? 505.0f : 329.0f}, glm::vec2(0.0f), 2);
    root->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    skin->addChild(ui_lib::header::create(skin, "IDS_SHOPS_COMPATIBLE_UNITS_TITLE"));
    UIElement* text = ui_lib::text::createLocalized(
        "Text", "IDS_SHOPS_COMPATIBLE_UNITS_TEXT", {600.0f, 30.0f},
        soft_shop::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {0.0f, 97.0f}, true);
    text->setAlign(Align::TopCenter);
    skin->addChild(text);
    UIElement* scrollerElem =
        ui_lib::scroller::createVertical("Scroller", {583.0f, large ? 334.0f : 158.0f}, {0.0f, 20.0f});
    scrollerElem->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    skin->addChild(scrollerElem);
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    for (size_t i = 0; i < units.size(); ++i) {
        const glm::vec2 at =
            kFirstCard + kCardStep * glm::vec2(float(i % kCardsPerRow), float(i / kCardsPerRow));
        UIElement* card =
            units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(units[i].get()), true, 0.36f, at);
        card->setAlign(Align::TopLeft);
        scroller->addElement(card);
    }
    if (units.size() > kCardsPerRow) {
        const float lastRowY = kFirstCard.y + kCardStep.y * float((units.size() - 1) / kCardsPerRow);
        UIElement* last =
            ui_lib::empty::create("LastElem", glm::vec2(1.0f), {kFirstCard.x, lastRowY + kFirstCard.y});
        last->setAlign(Align::TopLeft);
        scroller->addElement(last);
    }
    scroller->updateContent();
}

} // namespace shop::ui
