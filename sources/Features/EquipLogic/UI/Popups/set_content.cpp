#include "sources/Features/EquipLogic/UI/Popups/set_content.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace equip_logic::ui::set_content {
namespace {

constexpr unsigned kTopCentre = 1;
constexpr float kRowHeight = 125.0f;
constexpr float kColumnStep = 155.0f;
constexpr float kFirstColumnX = -232.5f;
constexpr int kColumns = 4;
constexpr float kScrollerWidth = 717.0f;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;

UIElement* topCentred(UIElement* element) {
    ui_tools::setAlign(element, kTopCentre);
    ui_tools::setAnchor(element, kTopCentre);
    return element;
}

UIElement* groupHeader(gameAPI::Unit::Type unitType, float y, bool withLine) {
    UIElement* header = topCentred(ui_lib::empty::create(glm::vec2(10.0f, 20.0f), glm::vec2(0.0f, y)));
    if (withLine)
        header->addChild(
            ui_lib::line::create(glm::vec2(kScrollerWidth, 2.0f), glm::vec2(0.0f, -12.0f), kLineColor, 1.0f));
    std::string name = gameAPI::Unit::typeToString(unitType);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S17;
    style.color = 0xFF000000u;
    header->addChild(ui_lib::text::createLocalized(("IDS_UNITS_JOURNAL_" + name).c_str(),
                                                   glm::vec2(700.0f, -1.0f), style, glm::vec2(0.0f), true));
    return header;
}

} // namespace

UIElement* createFrame(UIElement* root, const char* titleKey) {
    UIElement* skin = ui_lib::skin::create(glm::vec2(785.0f, 593.0f), glm::vec2(0.0f), 2);
    root->addChild(skin);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(skin, titleKey));
    return paper;
}

UIElement* createScroller(const std::vector<Offer>& offers) {
    UIElement* scrollerElement =
        ui_lib::scroller::createVertical(glm::vec2(kScrollerWidth, 478.0f), glm::vec2(0.0f, 23.0f));
    if (offers.empty())
        return scrollerElement;
    UIPScroller* scroller = scrollerElement->getProp<UIPScroller>();
    const auto kNoGroup = gameAPI::Unit::Type::Num;
    gameAPI::Unit::Type group = kNoGroup;
    int column = -1;
    float y = 10.0f;
    for (const Offer& offer : offers) {
        if (offer.unitType == group) {
            if (++column >= kColumns) {
                y += kRowHeight;
                column = 0;
            }
        } else {
            if (group != kNoGroup)
                y += kRowHeight;
            UIElement* header = groupHeader(offer.unitType, y, group != kNoGroup);
            scroller->addElement(header);
            column = 0;
            y += header->getSize().y + 10.0f;
            group = offer.unitType;
        }
        UIElement* card = offer.createCard();
        UIElement* cell = topCentred(
            ui_lib::empty::create(card->getSize() + glm::vec2(10.0f),
                                  glm::vec2(static_cast<float>(column) * kColumnStep + kFirstColumnX, y)));
        cell->addChild(card);
        cell->getProp<UIPButton>()->setClickCallback(offer.onTap);
        scroller->addElement(cell);
    }
    scroller->addElement(topCentred(ui_lib::empty::create(glm::vec2(1.0f), glm::vec2(0.0f, y + kRowHeight))));
    scroller->updateContent();
    return scrollerElement;
}

} // namespace equip_logic::ui::set_content
