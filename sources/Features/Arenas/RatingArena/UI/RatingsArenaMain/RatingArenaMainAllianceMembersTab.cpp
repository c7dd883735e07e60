#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceMembersTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_list.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_rows.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/requests_ui_indicator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using main_list::blackArea;
using main_list::bold;
using main_list::kColumnX;
using main_list::kRowHeight;
using main_list::kWidth;
using main_list::screenHeight;

constexpr float kSeparators[] = {-120.0f, 37.0f, 196.0f};

// The outstanding member request; 0 when none.
uint32_t gRequestHandle = 0;
UIElement* gListElem = nullptr;
// The dimmed area while the members are awaited, or the empty-list box.
UIElement* gPendingElem = nullptr;

void cancelRequest() {
    if (gameAPI::protocol::isRequestActive(gRequestHandle))
        gameAPI::protocol::_cancelRequest(gRequestHandle);
    gRequestHandle = 0;
}

void addSeparators(UIElement* parent, float height) {
    for (float x : kSeparators)
        parent->addChild(ui_lib::line::create({2.0f, height}, {x, 0.0f}, 0xFFFFFFFFu, 0.1f));
}

UIElement* createHat() {
    static constexpr main_list::ColumnTitle kTitles[] = {
        {"IDS_RATING_ARENA_COLUMN_NAME_NAME", -264.0f, 260.0f},
        {"IDS_RATING_ARENA_COLUMN_NAME_POWER", -42.0f, 150.0f},
        {"IDS_ALLIANCES_JOIN_WAR_POINTS", 117.0f, 150.0f},
        {"IDS_IRI_COMMANDER_RANK", 302.0f, 190.0f}};
    return main_list::columnsHat(97.0f, kSeparators, kTitles);
}

UIElement* withHint(UIElement* elem, const std::string& title, const std::string& text) {
    elem->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {}), 0,
                                         glm::vec2(0.0f), glm::vec2(0.0f));
    return elem;
}

float listHeight() {
    return screenHeight() - 121.0f;
}

} // namespace

void RatingArenaMainPopup::_allianceMembersContent(bool) {
    UIElement* content = _freshContent(TabType::AllianceMembers);
    if (!content)
        return;
    content->addChild(createHat());

    UIElement* pending = main_list::listPanel("TextArea");
    content->addChild(pending);
    requests_ui_indicator::start(pending, 0.0f, true, true);
    gPendingElem = pending;

    cancelRequest();
    alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    const std::shared_ptr<alliances::api::Alliance> own = alliances ? alliances->getOwnAlliance() : nullptr;
    if (!own)
        return;
    std::weak_ptr<const int> alive = getLivenessToken();
    const uint32_t request = alliances->requestAllianceMembers(
        own->getInternalId().data(),
        [this, alive, content] {
            if (alive.expired() || mTabType != TabType::AllianceMembers)
                return;
            gRequestHandle = 0;
            requests_ui_indicator::stop();
            RatingArenaMainAllianceMembersTab::_requestCallback(content);
        },
        false);
    // A cached list ran the callback already and left nothing outstanding.
    gRequestHandle = request;
}

void RatingArenaMainAllianceMembersTab::clear() {
    gListElem = nullptr;
    gPendingElem = nullptr;
    cancelRequest();
    requests_ui_indicator::stop();
}

void RatingArenaMainAllianceMembersTab::_requestCallback(UIElement* content) {
    UIElement::destroyElement(gListElem);
    UIElement::destroyElement(gPendingElem);
    gListElem = nullptr;
    gPendingElem = nullptr;
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    const std::shared_ptr<alliances::api::Alliance> own = alliances ? alliances->getOwnAlliance() : nullptr;
    const char* allianceId = own ? own->getInternalId().data() : "";
    const unsigned count = own ? alliances->getAllianceMembersCount(allianceId) : 0;
    if (count == 0) {
        UIElement* box =
            main_list::emptyListBox("TextArea", "IDS_ALLIANCES_WAR_RATING_ARENA_MEMBERS_EMPTY_LIST", 121.0f);
        content->addChild(box);
        gPendingElem = box;
        return;
    }
    UIElement* list = ui_lib::empty::create("Scroller", {815.0f, listHeight()}, {kColumnX, 0.0f});
    list->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    list->setZOrder(20);
    content->addChild(list);
    gListElem = list;
    list->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            elem->setSize({815.0f, listHeight()});
            elem->getProp<UIPDynamicScroller>()->scrollToItem(-1);
        },
        false);
    auto members =
        std::make_shared<std::vector<gameAPI::AlienProfile>>(alliances->getAllianceMembers(allianceId));
    std::sort(members->begin(), members->end(), _isListedBefore);
    auto* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, 20);
    scroller->setup([members](unsigned index) { return _item(index, (*members)[index]); },
                    [members](unsigned index) { return index < members->size(); }, 0, false);
}

bool RatingArenaMainAllianceMembersTab::_isListedBefore(const gameAPI::AlienProfile& a,
                                                        const gameAPI::AlienProfile& b) {
    const alliances::api::AlliancePlayer& first = a.getAllianceMember();
    const alliances::api::AlliancePlayer& second = b.getAllianceMember();
    if (first.getWarPoints() != second.getWarPoints())
        return first.getWarPoints() > second.getWarPoints();
    if (a.getAllUnitsPower() != b.getAllUnitsPower())
        return a.getAllUnitsPower() > b.getAllUnitsPower();
    return static_cast<int64_t>(first.getJoinedAt()) < static_cast<int64_t>(second.getJoinedAt());
}

UIElement* RatingArenaMainAllianceMembersTab::_item(unsigned index, const gameAPI::AlienProfile& member) {
    UIElement* row = blackArea("Bkg", {kWidth, kRowHeight}, glm::vec2(0.0f), 0.3f);
    row->setAlpha(index % 2 == 0 ? 0.3f : 0.1f, false);
    addSeparators(row, 59.0f);
    row->addChild(rows::createAvatar(member, {-365.0f, 0.0f}, false));
    row->addChild(rows::createName(member, 190.0f, Font::Size::S20, {-315.0f, 0.0f}));
    row->addChild(withHint(
        lib::createIconValue("icon_unit_power_red", member.calcPower(), {-42.0f, -8.0f}, lib::NoSign, 1.0f),
        "IDS_COMMON_BEST_POWER", "IDS_HINT_COMMON_BEST_POWER"));
    const alliances::api::AlliancePlayer& record = member.getAllianceMember();
    row->addChild(withHint(lib::createIconValue("alliance_icon_warpoints", record.getWarPoints(),
                                                {117.0f, -8.0f}, lib::NoSign, 0.6f),
                           "IDS_ALLIANCES_WAR_POINTS", "IDS_ALLIANCES_WAR_POINTS_HINT"));
    const int rank = static_cast<int>(record.getMemberType());
    const std::string banner = "alliance_banner_rank_" + std::to_string(rank + 1);
    row->addChild(withHint(ui_lib::image::create("Rank", banner.c_str(), {302.0f, 0.0f}),
                           "IDS_IRI_COMMANDER_RANK", localization_tool::getLocalizedName(rank)));

    UIElement* item = ui_lib::empty::create("item", row->getSize() + glm::vec2(0.0f, 2.0f), glm::vec2(0.0f));
    item->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    item->addChild(row);
    return item;
}

uint32_t RatingArenaMainAllianceMembersTab::testing::requestHandle() {
    return gRequestHandle;
}

} // namespace rating_arena::ui
