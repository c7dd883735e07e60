#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    return info;
}

} // namespace

void registerOpponentInfoPopup() {
    static PopupCreator<RatingArenaOpponentInfoPopup> creator(RatingArenaOpponentInfoPopup::getPageName());
}

bool RatingArenaOpponentInfoPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    mParam = params.getValue<PopupParam>();
    return true;
}

const api::AttackPlayer* RatingArenaOpponentInfoPopup::_findPlayer() const {
    api::RatingArena* arena = api::RatingArena::get();
    if (!arena)
        return nullptr;
    const uint32_t index = mParam.index;
    switch (mParam.playerType) {
    case 0:
        return &arena->getBattleLogic().getPlayer(index);
    case 1:
        if (const api::RatingPlayer* player = arena->getRatingLogic().findByPlace(index))
            return player;
        break;
    case 2:
    case 3: {
        const auto type = mParam.playerType == 2 ? api::RatingArenaHistoryLogic::Type::Attack
                                                 : api::RatingArenaHistoryLogic::Type::Defence;
        if (const api::BattleLog* log = arena->getHistoryLogic().getLog(type, static_cast<int>(index)))
            return &log->player;
        break;
    }
    default:
        break;
    }
    // Nobody at that place or log is reported as an invalid type: the frame
    // shows without content.
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid player type!", "%u", mParam.playerType);
    return nullptr;
}

void RatingArenaOpponentInfoPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->setZOrder(10);
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(4, true);

    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _close(); },
        {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    screen->addChild(close);

    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 1.0f);
    line->setAlpha(0.5f, false);
    line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    line->getProp<UIPScreenResizable>()->setCallback(
        [line, root](UIElement*) {
            line->setSize({root->getSize().x - 80.0f, 40.0f});
        },
        true);
    screen->addChild(line);

    UIElement* title =
        ui_lib::text::createLocalized("Title", "IDS_RATING_ARENA_OPPONENTS_ARMY_TITLE", {800.0f, 40.0f},
                                      textStyle(Font::Size::S25), {0.0f, 36.0f}, true);
    title->setZOrder(4);
    title->setAlign(Align::TopCenter);
    screen->addChild(title);

    if (const api::AttackPlayer* player = _findPlayer())
        _fillContent(screen, *player);
}

void RatingArenaOpponentInfoPopup::_fillContent(UIElement* screen, const api::AttackPlayer& player) {
    UIElement* panel =
        ui_lib::text_area::createTinted("Panel", {698.0f, 534.0f}, {0.0f, 27.0f}, 0xFF000000u, 0.5f);
    screen->addChild(panel);
    const gameAPI::AlienProfile& profile = player.getProfile();
    panel->addChild(player_info::ui::lib::avatar(profile, {-317.0f, -236.0f}, 0.6f));

    UIElement* name = ui_lib::text::create("Name", "", {190.0f, -1.0f}, textStyle(Font::Size::S20),
                                           {-281.0f, -236.0f}, false);
    name->getProp<UIPText>()->setPlainText(profile.getName().data());
    name->setAnchor(Align::CenterLeft);
    panel->addChild(name);

    UIElement* row = ui_lib::empty::create("Power", {10.0f, 10.0f}, {327.0f, -236.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->setAnchor(Align::CenterRight);
    row->addChild(ui_lib::text::createLocalized("IDS_RATING_ARENA_OPPONENTS_ARMY_POWER", {400.0f, -1.0f},
                                                textStyle(Font::Size::S20), glm::vec2(0.0f), false));
    row->addChild(ui_lib::empty::create({5.0f, 5.0f}, glm::vec2(0.0f)));
    row->addChild(ui_lib::image::create("player_icon_power", glm::vec2(0.0f)));
    row->addChild(ui_lib::empty::create({2.0f, 2.0f}, glm::vec2(0.0f)));
    gameAPI::Squad squad = player.getSquad();
    UIElement* power =
        ui_lib::text::create("Value", ui_tools::numberToString(squad.getPower(), true).data(),
                             {200.0f, -1.0f}, textStyle(Font::Size::S20), glm::vec2(0.0f), false);
    power->getProp<UIPLayout>()->setMargins(0, 1, 0, 0);
    row->addChild(power);
    panel->addChild(row);

    UIElement* army = ui_lib::image::create("Army", "ratings_arena_army_back", {0.0f, 30.0f});
    army->addChild(units_logic::ui::lib::previewUnitsSquad(&squad, {0.0f, 5.0f}, 1.0f, false, false));
    panel->addChild(army);
}

void RatingArenaOpponentInfoPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
}

void RatingArenaOpponentInfoPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, true},
                     {"Screen.Title", {0.0f, 50.0f}},
                     {"Screen.CloseBtn", {0.0f, 50.0f}},
                     {"Screen.Panel", {0.0f, -50.0f}, true}},
                    nullptr, 0.0f);
}

void RatingArenaOpponentInfoPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Panel", {0.0f, 50.0f}}});
}

} // namespace rating_arena::ui
