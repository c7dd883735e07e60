#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainHistoryTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_rows.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using LogType = api::RatingArenaHistoryLogic::Type;

UIElement* gScroller = nullptr;
UIElement* gEmptyPanel = nullptr;

} // namespace

void RatingArenaMainPopup::_historyContent(bool) {
    UIElement* content = _freshContent(TabType::History);
    if (!content)
        return;
    // The player saw his defences: the history's marker clears.
    if (api::RatingArenaHistoryLogic* history = api::RatingArenaHistoryLogic::get())
        history->markDefenceLogsSeen();
    content->addChild(rows::createHat("Hat", {97.0f, 97.0f}, "IDS_RATING_ARENA_COLUMN_NAME_REWARD",
                                      "IDS_RATING_ARENA_COLUMN_NAME_RESULT"));
    UIElement* root = getRoot();
    UIElement* list = ui_lib::scroller::createVertical(
        "Scroller", {rows::kRowWidth, root->getSize().y - 121.0f}, {97.0f, 121.0f});
    list->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    content->addChild(list);
    list->getProp<UIPScreenResizable>()->setCallback(
        [list, root](UIElement*) {
            list->setSize({rows::kRowWidth, root->getSize().y - 121.0f});
            list->getProp<UIPScroller>()->refreshKeepOffset();
        },
        false);
    gScroller = list;

    UIElement* empty = ui_lib::text_area::createTinted("EmptyPanel", {rows::kRowWidth, 470.0f},
                                                       {97.0f, 121.0f}, 0xFF000000u, 0.3f);
    empty->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = 0xFFC6C6C6u;
    empty->addChild(ui_lib::text::createLocalized("Text", "IDS_RATING_ARENA_HISTORY_EMPTY", {600.0f, -1.0f},
                                                  style, glm::vec2(0.0f), true));
    content->addChild(empty);
    gEmptyPanel = empty;
    RatingArenaMainHistoryTab::_fillScroller();
}

void RatingArenaMainHistoryTab::clear() {
    gScroller = nullptr;
    gEmptyPanel = nullptr;
}

void RatingArenaMainHistoryTab::_fillScroller() {
    UIPScroller* list = gScroller ? gScroller->findProp<UIPScroller>() : nullptr;
    const api::RatingArenaHistoryLogic* history = api::RatingArenaHistoryLogic::get();
    if (!list || !list->getContainer() || !history)
        return;
    list->clear(true);
    const uint32_t count = history->getLogsCount(LogType::Attack);
    if (gEmptyPanel)
        gEmptyPanel->setVisible(count == 0);
    float y = 0.0f;
    for (unsigned i = 0; i < count; ++i)
        _item(i, y);
    list->updateContent();
}

void RatingArenaMainHistoryTab::_item(unsigned index, float& y) {
    const api::RatingArenaHistoryLogic* history = api::RatingArenaHistoryLogic::get();
    const api::BattleLog* log = history ? history->getLog(LogType::Attack, static_cast<int>(index)) : nullptr;
    UIPScroller* list = gScroller ? gScroller->findProp<UIPScroller>() : nullptr;
    if (!log || !list)
        return;
    UIElement* row = rows::createRow(index, log->player.getProfile(), log->player.getPower(),
                                     [index] { _showOpponentInfo(index); });
    row->addChild(lib::createResourceValue(gameAPI::resource::Type::RatingArenaLeaguePoint, log->points,
                                           {100.0f, -8.0f}, lib::NoSign));
    if (log->isWin) {
        const gameAPI::Resources resources = log->reward.getResources();
        rows::addResources(row, resources, 170.0f, false);
        if (resources.isEmpty())
            row->addChild(lib::createPlaceBackground({170.0f, -8.0f}, true, true));
    }
    row->addChild(rows::createResult(log->isWin, log->time));
    list->addElement(rows::wrap(row, y));
    y += rows::kRowStep;
}

void RatingArenaMainHistoryTab::_showOpponentInfo(unsigned index) {
    PopupPage::show(RatingArenaOpponentInfoPopup::getPageName(),
                    Page::Params(UniParam<1024u>(RatingArenaOpponentInfoPopup::PopupParam{2, index})),
                    nullptr);
}

} // namespace rating_arena::ui
