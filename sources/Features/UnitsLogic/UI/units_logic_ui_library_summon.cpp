// The units summon's points bar of the units UI library.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"

namespace units_logic::ui::lib {

UIElement* summonPointsBar(const glm::vec2& pos, const char* cardsImage, uint32_t points, uint32_t required) {
    UIElement* iconPanel = ui_lib::empty::create("IconPanel", glm::vec2(60.0f), glm::vec2(0.0f));
    UIElement* cards = ui_lib::image::create("Cards", cardsImage, glm::vec2(0.0f));
    cards->setZOrder(4);
    iconPanel->addChild(cards);
    UIElement* circle = ui_lib::image::create("Circle", "circle", glm::vec2(0.0f));
    circle->getProp<UIPImage>()->setColor(0xFFB01FFFu);
    circle->getProp<UIPImage>()->setAdditive(true);
    circle->setAlpha(0.0f, true);
    iconPanel->addChild(circle);
    UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f), 2.0f);
    glow->getProp<UIPImage>()->setColor(0xFFD400FFu);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setAlpha(0.0f, true);
    glow->setZOrder(6);
    iconPanel->addChild(glow);

    UIElement* bar = ui_lib::progress_bar::create("PointsBar", ui_lib::progress_bar::Type::Type0,
                                                  ui_lib::progress_bar::Color::Color4,
                                                  glm::vec2(537.0f, 23.0f), pos, true, false);
    ui_lib::progress_bar::setValue(iconPanel, points, required, bar);
    return bar;
}

UIElement* summonPointsBar(const glm::vec2& pos) {
    uint32_t points = 0;
    uint32_t required = 0;
    if (api::UnitSummonLogic* summon = api::getUnitSummonLogic()) {
        points = summon->getSummonByPoints().getPoints();
        required = summon->getSummonByPoints().getRequiredPoints();
    }
    return summonPointsBar(pos, "summon_cards", points, required);
}

} // namespace units_logic::ui::lib
