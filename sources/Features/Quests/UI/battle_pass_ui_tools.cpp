#include "sources/Features/Quests/UI/battle_pass_ui_tools.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <glm/vec2.hpp>

namespace quests::ui::pass_ui {
namespace {

constexpr uint64_t kDay = 86400;
constexpr uint32_t kSeparatorColor = 0xFFD7C4A3u;
constexpr uint32_t kTickColor = 0xFF8A8985u;
constexpr int kFirst = 0;
constexpr int kLast = 1;

UIElement* tinted(const char* image, const glm::vec2& pos, const glm::vec2& size, uint32_t color) {
    UIElement* elem = ui_lib::image::create(image, pos, 1.0f);
    elem->setSize(size);
    elem->getProp<UIPImage>()->setColor(color);
    return elem;
}

UIElement* image(const char* name, const glm::vec2& pos) {
    return ui_lib::image::create(name, pos, 1.0f);
}

} // namespace

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    return info;
}

void showCollected(UIElement* card) {
    if (UIElement* mark = card->getChild("CollectedMark"))
        mark->setVisible(true);
    if (UIElement* button = card->getChild("Button"))
        button->setVisible(false);
    card->setAlpha(0.5f, true);
}

int positionOf(size_t index, size_t count) {
    if (index == 0)
        return kFirst;
    return index + 1 == count ? kLast : 2;
}

void addTrackPieces(UIElement* column, const TrackPieces& pieces) {
    const bool last = pieces.position == kLast;
    if (!last)
        column->addChild(tinted("_white_4x4_", {85.0f, pieces.separatorY}, {2.0f, pieces.separatorHeight},
                                kSeparatorColor));
    const float y = pieces.backingY;
    if (pieces.position == kFirst) {
        UIElement* centre = image("bar_bkg_ct", {pieces.edgeCentreX, y});
        centre->setSize({pieces.edgeWidth, 30.0f});
        column->addChild(centre);
        column->addChild(image("bar_bkg_lt", {-pieces.capX, y}));
    } else if (last) {
        UIElement* centre = image("bar_bkg_ct", {-pieces.edgeCentreX, y});
        centre->setSize({pieces.edgeWidth, 30.0f});
        column->addChild(centre);
        column->addChild(image("bar_bkg_rt", {pieces.capX, y}));
    } else {
        UIElement* centre = image("bar_bkg_ct", {0.0f, y});
        centre->setSize({171.0f, 30.0f});
        column->addChild(centre);
    }
    if (!last && !pieces.reached) {
        UIElement* tick = tinted("_white_4x4_", {85.0f, y}, {2.0f, 25.0f}, kTickColor);
        tick->setZOrder(4);
        column->addChild(tick);
    }
}

HelpDays helpDays(const battle_pass::api::BattlePass& pass) {
    const uint64_t start = pass.getStartTimestamp();
    const uint64_t end = pass.getEndTimestamp();
    return {end > start ? (end - start) / kDay : 0, pass.getBuyPointsDuration() / kDay};
}

} // namespace quests::ui::pass_ui
