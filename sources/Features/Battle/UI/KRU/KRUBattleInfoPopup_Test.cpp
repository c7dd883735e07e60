#include "sources/Features/Battle/UI/KRU/KRUBattleInfoPopup_Test.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace battle::ui {

namespace {

using Stats = KRUBattleInfoPopup_Test::UnitStats;

constexpr glm::vec2 kStripSize{800.0f, 40.0f};
constexpr glm::vec2 kCellSize{100.0f, 40.0f};
constexpr glm::vec2 kWideCellSize{150.0f, 40.0f};

// Every text of every instance, written by the parameter check.
ui_lib::text::Info gStyle;

UIElement* cell(UIElement* parent, const char* text, const glm::vec2& size, float x) {
    UIElement* made = ui_lib::text::create("Text", text, size, gStyle, glm::vec2(x, 0.0f), true);
    made->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    parent->addChild(made);
    return made;
}

UIElement* strip(const glm::vec2& pos, float alpha) {
    UIElement* made = ui_lib::line::createSquare(kStripSize, pos, 0xFF000000u, alpha);
    made->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    return made;
}

float extraSum(const Stats& record) {
    return std::accumulate(record.extraValues.begin(), record.extraValues.end(), 0.0f,
                           [](float sum, const auto& entry) { return sum + entry.second; });
}

// Healing does not count.
float total(const Stats& record) {
    return record.primaryValue + record.secondaryValue + extraSum(record);
}

} // namespace

bool KRUBattleInfoPopup_Test::_validateCreationParam(Params& params) {
    if (!params.holds<Param>())
        return false;
    gStyle = ui_lib::text::Info();
    gStyle.font = Font::Name::TahomaBold;
    gStyle.size = Font::Size::S14;
    gStyle.color = 0xFF000000u;
    gStyle.lineAlignment = 1;
    gStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
    const Param& param = params.getValue<Param>();
    mData = param.data;
    mIsVictory = param.isVictory;
    return true;
}

void KRUBattleInfoPopup_Test::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::createFullScreen(2));
    _createScreenBtn(std::function<void()>());
    const glm::vec2 skinSize = skin->getSize();
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    UIElement* header = ui_tools::placeInParent(strip(glm::vec2(34.0f, 20.0f), 0.05f));
    const struct {
        const char* text;
        float x;
        int sortMode;
    } columns[] = {{"slot", 0.0f, BySlot},
                   {"name", 80.0f, -1},
                   {"team", 220.0f, -1},
                   {"weapon", 320.0f, -1},
                   {"value", 420.0f, ByTotal}};
    for (const auto& column : columns) {
        UIElement* title = cell(header, column.text, kCellSize, column.x);
        if (column.sortMode < 0)
            continue;
        const int32_t mode = column.sortMode;
        title->getProp<UIPButton>()->setClickCallback([this, alive = getLivenessToken(), mode] {
            if (alive.expired())
                return;
            mSortMode = mode;
            _refresh();
        });
    }
    mScroller = ui_tools::placeInParent(ui_lib::scroller::createVertical(
        "Scroller", glm::vec2(skinSize.x, skinSize.y - 150.0f), glm::vec2(0.0f, 25.0f)));
    _refresh();
    ui_tools::clearParents();
}

void KRUBattleInfoPopup_Test::_refresh() {
    if (!mScroller)
        return;
    UIPScroller* scroller = mScroller->getProp<UIPScroller>();
    scroller->clear(true);
    std::vector<Stats> records = mData ? mData->units : std::vector<Stats>();
    if (mSortMode == BySlot)
        std::stable_sort(records.begin(), records.end(),
                         [](const Stats& a, const Stats& b) { return a.slotNumber < b.slotNumber; });
    else
        std::stable_sort(records.begin(), records.end(),
                         [](const Stats& a, const Stats& b) { return total(a) > total(b); });
    for (int i = 0; i < int(records.size()); ++i) {
        const Stats& record = records[size_t(i)];
        const std::pair<const char*, float> rows[] = {{"primary", record.primaryValue + extraSum(record)},
                                                      {"secondary", record.secondaryValue},
                                                      {"heal", record.healValue}};
        for (const auto& [label, value] : rows) {
            if (!(value > 0.0f))
                continue;
            UIElement* row = _createRow(record, i);
            cell(row, label, kCellSize, 320.0f);
            cell(row, String("%.1f", double(value)).data(), kCellSize, 420.0f);
            scroller->addElement(row);
        }
    }
    scroller->arrangeItems(glm::vec2(0.0f), false);
}

UIElement* KRUBattleInfoPopup_Test::_createRow(const UnitStats& record, int index) const {
    UIElement* row = strip(glm::vec2(0.0f), index % 2 == 0 ? 0.3f : 0.15f);
    cell(row, String("Slot%d", int(record.slotNumber)).data(), kWideCellSize, 0.0f);
    cell(row, gameAPI::Unit::nameToString(record.unitName), kWideCellSize, 80.0f);
    cell(row, record.side == 0 ? "left" : "right", kCellSize, 220.0f);
    return row;
}

void KRUBattleInfoPopup_Test::_onHideAnimFinished() {
    if (mIsVictory)
        PopupPage::show("BattleDebriefingVictoryPopup",
                        Page::Params(gameAPI::AttackingFeature::DebriefingContext()), nullptr);
    else
        PopupPage::show("BattleDebriefingDefeatPopup", nullptr);
}

void registerKRUBattleInfoPopup_Test() {
    static PopupCreator<KRUBattleInfoPopup_Test> kRUBattleInfoPopup_Test{KRUBattleInfoPopup_Test::kPageName};
}

} // namespace battle::ui
