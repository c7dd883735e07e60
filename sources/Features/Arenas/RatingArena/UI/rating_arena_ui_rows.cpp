#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_rows.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

namespace rating_arena::ui::rows {
namespace {

using Align = UIElement::Align;
constexpr float kSeparators[] = {-95.0f, 30.0f, 233.0f};

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    return info;
}

void addSeparators(UIElement* parent, float height) {
    for (float x : kSeparators)
        parent->addChild(ui_lib::line::create({2.0f, height}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
}

} // namespace

UIElement* createHat(const char* name, const glm::vec2& pos, const char* rewardTitle, const char* lastTitle) {
    UIElement* hat = ui_lib::text_area::createTinted(name, {kRowWidth, 38.0f}, pos, 0xFF000000u, 0.3f);
    // Positions in the content area are from its top.
    hat->setAlign(Align::TopCenter);
    addSeparators(hat, 27.0f);
    const struct {
        const char* key;
        float width;
        float x;
    } titles[] = {{"IDS_RATING_ARENA_COLUMN_NAME_NAME", 280.0f, -251.0f},
                  {"IDS_RATING_ARENA_COLUMN_NAME_POWER", 110.0f, -32.0f},
                  {rewardTitle, 180.0f, 133.0f},
                  {lastTitle, 155.0f, 320.0f}};
    for (const auto& title : titles)
        hat->addChild(ui_lib::text::createLocalized(title.key, {title.width, -1.0f},
                                                    textStyle(Font::Size::S15), {title.x, 0.0f}, true));
    return hat;
}

UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, bool canVisitAlliance) {
    UIElement* avatar = player_info::ui::lib::avatar(profile, pos, 0.875f);
    player_info::ui::lib::ProfileInfo info = player_info::ui::lib::makeProfileInfo(profile);
    info.canVisitAlliance = canVisitAlliance;
    avatar->getProp<UIPButton>()->setClickCallback(
        [info = std::move(info)] { PopupPage::show("AnotherPlayerInfoPopup", Page::Params(info), nullptr); });
    return avatar;
}

UIElement* createName(const gameAPI::AlienProfile& profile, float width, Font::Size size,
                      const glm::vec2& pos) {
    UIElement* name = ui_lib::text::create("Name", "", {width, -1.0f}, textStyle(size), pos, false);
    // Other players' names are shown as written.
    name->getProp<UIPText>()->setPlainText(profile.getName().data());
    // The text starts at the position, measured from the row's centre.
    name->setAnchor(Align::CenterLeft);
    return name;
}

UIElement* createPower(uint32_t power, const glm::vec2& pos, std::function<void()> showInfo) {
    UIElement* powerValue = ui_lib::empty::create("Power", {60.0f, 60.0f}, pos);
    powerValue->addChild(
        lib::createIconValue("icon_unit_power_red", power, glm::vec2(0.0f), lib::NoSign, 1.0f));
    powerValue->getProp<UIPButton>()->setClickCallback(std::move(showInfo));
    return powerValue;
}

UIElement* createEye(const glm::vec2& pos, std::function<void()> showInfo) {
    UIElement* eye = ui_lib::empty::create("Eye", {10.0f, 10.0f}, pos);
    UIElement* image = ui_lib::image::create("ratings_arena_eye", glm::vec2(0.0f));
    // The button is as big as the image it shows.
    eye->setSize(image->getSize());
    eye->addChild(image);
    UIPButton* eyeButton = eye->getProp<UIPButton>();
    eyeButton->setHighlight(true);
    eyeButton->setTouchPadding({5.0f, 5.0f});
    eyeButton->setClickCallback(std::move(showInfo));
    return eye;
}

UIElement* createRow(unsigned index, const gameAPI::AlienProfile& profile, uint32_t power,
                     std::function<void()> showInfo) {
    UIElement* row =
        ui_lib::text_area::createTinted("Row", {kRowWidth, 80.0f}, glm::vec2(0.0f), 0xFF000000u, 0.5f);
    row->setAlpha(index % 2 == 0 ? 0.3f : 0.1f, false);
    addSeparators(row, 59.0f);
    row->addChild(createAvatar(profile, {-365.0f, 0.0f}));
    row->addChild(createName(profile, 190.0f, Font::Size::S17, {-315.0f, 0.0f}));
    row->addChild(createPower(power, {-33.0f, -8.0f}, showInfo));
    row->addChild(createEye({-10.0f, -22.0f}, std::move(showInfo)));
    return row;
}

UIElement* createResult(bool won, uint64_t time) {
    UIElement* result =
        ui_lib::image::create("Result", won ? "arena_ribbon_gold" : "arena_ribbon_red", {319.0f, -8.0f});
    UIElement* glow =
        ui_lib::glow::create({300.0f, 80.0f}, glm::vec2(0.0f), won ? 0xFF8400u : 0xFF3600u, 0.7f);
    glow->setZOrder(-1);
    result->addChild(glow);
    result->addChild(ui_lib::text::createLocalized(
        "Text", won ? "IDS_BATTLE_DEBRIEFING_VICTORY" : "IDS_BATTLE_DEBRIEFING_DEFEAT", {150.0f, -1.0f},
        textStyle(Font::Size::S17), glm::vec2(0.0f), true));
    UIElement* since = ui_lib::empty::create("Time", {10.0f, 10.0f}, {0.0f, 28.0f});
    UIPLayout* layout = since->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    since->addChild(ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.6f));
    since->addChild(ui_lib::text::create(
        "Value",
        ui_tools::timeToShortString(api_tools::getSecondsSince(static_cast<int64_t>(time)), false).data(),
        {120.0f, -1.0f}, textStyle(Font::Size::S15), glm::vec2(0.0f), false));
    result->addChild(since);
    return result;
}

void addResources(UIElement* row, const gameAPI::Resources& resources, float x, bool perMinuteAsTime) {
    for (const gameAPI::ResourceInfo& info : resources.entries()) {
        const glm::vec2 pos{x, -8.0f};
        if (perMinuteAsTime && gameAPI::resource::isPerMinuteResource(info.type)) {
            const int64_t seconds = static_cast<int64_t>(info.amount) * 60;
            row->addChild(lib::createIconText(ui_lib::resources::getIconName(info.type).c_str(),
                                              ui_tools::timeToShortString(seconds, false).data(), 0xFFFFFFFFu,
                                              pos, 0.4f));
        } else {
            row->addChild(
                lib::createResourceValue(info.type, static_cast<int64_t>(info.amount), pos, lib::NoSign));
        }
        x += 70.0f;
    }
}

UIElement* wrap(UIElement* row, float y) {
    UIElement* wrapper = ui_lib::empty::create("Item", {kRowWidth, kRowStep}, {0.0f, y});
    wrapper->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    wrapper->addChild(row);
    return wrapper;
}

} // namespace rating_arena::ui::rows
