#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAttackTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingArenaOpponentInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_rows.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace rating_arena::ui {
namespace {

using Align = UIElement::Align;
using Difficulty = api::PlayerDifficulty;
using ResourceType = gameAPI::resource::Type;

constexpr unsigned short kFreeRefreshEvent = 233;

UIElement* gContent = nullptr;
Timer::Owner gCountdown;

struct GroupLook {
    uint32_t color;
    unsigned untouched;
};

GroupLook groupLook(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Boss:
        return {0xFFE6BFFFu, 1};
    case Difficulty::Impossible:
        return {0xFFFF5F3Fu, 1};
    case Difficulty::Elite:
        return {0xFFFF903Fu, 1};
    case Difficulty::Hard:
        return {0xFFFFE950u, 1};
    case Difficulty::Normal:
        return {0xFF8DFF77u, 1};
    default:
        return {0xFF77EDFFu, 4};
    }
}

ui_lib::text::Info textStyle(Font::Size size, uint32_t color = 0xFFFFFFFFu) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

UIPScroller* scroller() {
    UIElement* elem = gContent ? gContent->getChild("Scroller") : nullptr;
    UIPScroller* prop = elem ? elem->findProp<UIPScroller>() : nullptr;
    return prop && prop->getContainer() ? prop : nullptr;
}

// The pool index of an account still in the pool.
std::optional<uint32_t> poolIndex(const std::string& accountId) {
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    if (!battle)
        return std::nullopt;
    for (uint32_t i = 0; i < battle->getPlayersCount(); ++i)
        if (battle->getPlayer(i).getProfile().getAccountId() == accountId.c_str())
            return i;
    return std::nullopt;
}

const api::BattleLog* attackLog(const api::AttackPlayer& player) {
    const api::RatingArenaHistoryLogic* history = api::RatingArenaHistoryLogic::get();
    return history ? history->findLog(api::RatingArenaHistoryLogic::Type::Attack,
                                      player.getProfile().getAccountId().data())
                   : nullptr;
}

// The reward of a win, without empty items and with the faction blueprints
// shown as the plain rare one.
gameAPI::Resources winResources(uint32_t index) {
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    const gameAPI::Resources reward = battle->getReward(index, true).getResources();
    gameAPI::Resources shown;
    for (const gameAPI::ResourceInfo& info : reward.entries()) {
        if (info.amount == 0)
            continue;
        if (gameAPI::resource::isFactionBlueprint(info.type))
            shown.addResource({ResourceType::BlueprintRare, info.amount});
        else
            shown.appendResource(info);
    }
    return shown;
}

void addPromotion(UIElement* row) {
    const api::RatingArenaLeagueLogic* league = api::RatingArenaLeagueLogic::get();
    const uint32_t current = league ? league->getLeague() : 1;
    const struct {
        uint32_t league;
        float x;
    } icons[] = {{current, 83.0f}, {current + 1, 180.0f}};
    for (const auto& icon : icons) {
        UIElement* glow = ui_lib::glow::create({141.0f, 100.0f}, {icon.x, -8.0f}, 0xAC9860u, 0.5f);
        glow->setZOrder(1);
        row->addChild(glow);
        UIElement* leagueIcon = lib::createLeagueIcon(icon.league, {icon.x, -8.0f}, 0.4f);
        leagueIcon->setZOrder(2);
        row->addChild(leagueIcon);
    }
    UIElement* arrow = ui_lib::image::create("upgrade_arrow_yellow", {134.0f, -8.0f}, 0.5f);
    arrow->getProp<UIPImage>()->setRotation(90.0f);
    row->addChild(arrow);
}

void addAttackButton(UIElement* row, const std::string& accountId) {
    UIElement* button = ui_lib::button::create(
        "AttackButton", ui_lib::button::Type::Small, ui_lib::button::Color::Color3,
        [accountId] { RatingArenaMainAttackTab::_attack(accountId); }, {319.0f, -1.0f});
    UIElement* content = lib::layoutRow("Content", glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized("IDS_COMMON_BUTTON_ATTACK", {70.0f, -1.0f},
                                                    textStyle(Font::Size::S15), glm::vec2(0.0f), false));
    content->addChild(lib::gap(5.0f));
    content->addChild(ui_lib::image::create(
        ui_lib::resources::getIconName(ResourceType::RatingArenaAttackToken).c_str(), glm::vec2(0.0f), 0.4f));
    content->addChild(lib::gap(2.0f));
    content->addChild(ui_lib::text::create("Count", "1", {30.0f, -1.0f}, textStyle(Font::Size::S15),
                                           glm::vec2(0.0f), false));
    button->addChild(content);
    row->addChild(button);
}

void onRefreshed(bool success) {
    if (!success) {
        InGameNotification::show(ui_tools::localize("IDS_RATING_ARENA_ATTACK_WARNING_NOT_UPDATED"));
        return;
    }
    RatingArenaMainAttackTab::_updateRefreshButton();
    RatingArenaMainAttackTab::_fillScroller();
}

} // namespace

void RatingArenaMainPopup::_attackContent(bool) {
    gContent = _freshContent(TabType::Attack);
    if (!gContent)
        return;
    gContent->addChild(rows::createHat("Hat", {97.0f, 145.0f}, "IDS_RATING_ARENA_COLUMN_NAME_WIN_REWARD",
                                       "IDS_RATING_ARENA_COLUMN_NAME_ACTION"));
    UIElement* root = getRoot();
    UIElement* list = ui_lib::scroller::createVertical(
        "Scroller", {rows::kRowWidth, root->getSize().y - 169.0f}, {97.0f, 169.0f});
    list->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    gContent->addChild(list);
    list->getProp<UIPScreenResizable>()->setCallback(
        [list, root](UIElement*) {
            list->setSize({rows::kRowWidth, root->getSize().y - 169.0f});
            list->getProp<UIPScroller>()->refreshKeepOffset();
        },
        false);
    RatingArenaMainAttackTab::_updateRefreshButton();
    RatingArenaMainAttackTab::_fillScroller();
    regEvent(kFreeRefreshEvent, [](void*) { RatingArenaMainAttackTab::_updateRefreshButton(); });
}

void RatingArenaMainAttackTab::clear(RatingArenaMainPopup& popup) {
    gContent = nullptr;
    gCountdown.reset();
    popup.regEvent(kFreeRefreshEvent, [](void*) {});
}

void RatingArenaMainAttackTab::_updateRefreshButton() {
    if (!gContent)
        return;
    if (UIElement* old = gContent->getChild("RefreshButton"))
        old->destroy();
    gCountdown.reset();
    api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    if (!battle)
        return;
    const bool free = battle->canUpdateEnemiesForFree();
    UIElement* button = ui_lib::button::create(
        "RefreshButton", ui_lib::button::Type::Small, ui_lib::button::Color::Color0,
        [free] {
            api::RatingArenaBattleLogic* live = api::RatingArenaBattleLogic::get();
            if (!live)
                return;
            if (free) {
                if (live->canUpdateEnemiesForFree())
                    live->updateEnemiesForFree(&onRefreshed);
            } else if (live->canUpdateEnemiesForGold()) {
                live->updateEnemiesForGold(&onRefreshed);
            } else {
                resource_tool::showNotEnoughtWarning(api::RatingArenaSettings::getEnemyPoolRefreshPrice());
            }
        },
        {414.0f, 97.0f});
    button->setAlign(Align::TopCenter);
    UIElement* glow = ui_lib::glow::create({300.0f, 100.0f}, glm::vec2(0.0f), 0x3CFF00u, 0.5f);
    glow->setZOrder(-2);
    button->addChild(glow);
    if (free) {
        ui_lib::button::setText(ui_tools::localize("IDS_RATING_ARENA_ATTACK_BUTTON_UPDATE"), Font::Size::S17,
                                button, 1);
        // Ending at x = -80, left of the button's face.
        UIElement* label =
            ui_lib::text::createLocalized("Label", "IDS_RATING_ARENA_ATTACK_UPDATE_OPPONENTS",
                                          {300.0f, -1.0f}, textStyle(Font::Size::S17), {-80.0f, 0.0f}, false);
        label->setAnchor(Align::CenterRight);
        button->addChild(label);
    } else {
        UIElement* content = lib::layoutRow("Price", glm::vec2(0.0f));
        content->addChild(ui_lib::text::createLocalized("IDS_COMMON_BUTTON_UPDATE", {70.0f, -1.0f},
                                                        textStyle(Font::Size::S15), glm::vec2(0.0f), false));
        content->addChild(lib::gap(5.0f));
        content->addChild(ui_lib::image::create("icon_gold", glm::vec2(0.0f), 0.4f));
        content->addChild(lib::gap(3.0f));
        const uint64_t price =
            api::RatingArenaSettings::getEnemyPoolRefreshPrice().getAmount(ResourceType::Gold);
        content->addChild(ui_lib::text::create("Value", std::to_string(price).c_str(), {60.0f, -1.0f},
                                               textStyle(Font::Size::S15), glm::vec2(0.0f), false));
        button->addChild(content);
        button->addChild(ui_lib::text::createLocalized("FreeIn", "IDS_RATING_ARENA_ATTACK_FREE_UPDATE_IN",
                                                       {120.0f, -1.0f}, textStyle(Font::Size::S15),
                                                       {-137.0f, -10.0f}, true));
        UIElement* countdown = lib::layoutRow("Countdown", {-137.0f, 8.0f});
        countdown->addChild(ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.5f));
        countdown->addChild(lib::gap(3.0f));
        UIElement* value = ui_lib::text::create(
            "Value", "", {100.0f, -1.0f}, textStyle(Font::Size::S15, 0xFFFFE950u), glm::vec2(0.0f), false);
        countdown->addChild(value);
        button->addChild(countdown);
        // Stops at zero; the free look comes with the battle logic's event.
        auto tick = [value] {
            const api::RatingArenaBattleLogic* live = api::RatingArenaBattleLogic::get();
            const uint32_t seconds = live ? live->getSecondsUntilFreeRefresh() : 0;
            value->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
        };
        tick();
        gCountdown = VantorTimer::create(tick, true, "RatingArenaFreeRefresh", 1.0f);
    }
    gContent->addChild(button);
}

bool RatingArenaMainAttackTab::_isListedBefore(const api::AttackPlayer* a, const api::AttackPlayer* b) {
    if (a->isAttacked() != b->isAttacked())
        return !a->isAttacked();
    if (a->isAttacked()) {
        const api::BattleLog* logA = attackLog(*a);
        const api::BattleLog* logB = attackLog(*b);
        return static_cast<int64_t>(logA->time) > static_cast<int64_t>(logB->time);
    }
    return a->getPower() < b->getPower();
}

void RatingArenaMainAttackTab::_fillScroller() {
    UIPScroller* list = scroller();
    const api::RatingArenaBattleLogic* battle = api::RatingArenaBattleLogic::get();
    if (!list || !battle)
        return;
    list->clear(true);
    float y = 0.0f;
    bool first = true;
    bool seenAttacked = false;
    float target = -20.0f;
    for (int d = static_cast<int>(Difficulty::Boss); d >= 0; --d) {
        const auto difficulty = static_cast<Difficulty>(d);
        std::vector<const api::AttackPlayer*> group;
        for (uint32_t i = 0; i < battle->getPlayersCount(); ++i) {
            const api::AttackPlayer& player = battle->getPlayer(i);
            if (player.getDifficulty() != difficulty)
                continue;
            if (player.isAttacked()) {
                seenAttacked = true;
                if (!attackLog(player))
                    continue;
            }
            group.push_back(&player);
        }
        if (group.empty())
            continue;

        const GroupLook look = groupLook(difficulty);
        const float headerY = y + (first ? 10.0f : 0.0f);
        UIElement* header = ui_lib::empty::create("Header", {rows::kRowWidth, 30.0f}, {0.0f, headerY});
        header->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        UIElement* title =
            ui_lib::text::create("Title", lib::getDifficultyName(difficulty).c_str(), {500.0f, -1.0f},
                                 textStyle(Font::Size::S20, look.color), glm::vec2(0.0f), true);
        const float titleWidth = title->getSize().x;
        header->addChild(title);
        const float lineLength = (rows::kRowWidth - titleWidth) / 2.0f - 30.0f;
        const float lineX = (titleWidth + lineLength) / 2.0f + 20.0f;
        header->addChild(ui_lib::line::create({lineLength, 2.0f}, {-lineX, 0.0f}, 0xFFFFFFFFu, 0.1f));
        header->addChild(ui_lib::line::create({lineLength, 2.0f}, {lineX, 0.0f}, 0xFFFFFFFFu, 0.1f));
        if (difficulty == Difficulty::Boss) {
            UIElement* glow =
                ui_lib::glow::create({titleWidth * 3.0f, 40.0f}, glm::vec2(0.0f), 0xEA60FFu, 0.5f);
            glow->setZOrder(-2);
            header->addChild(glow);
        }
        list->addElement(header);
        y = headerY + 30.0f;

        std::stable_sort(group.begin(), group.end(), &_isListedBefore);
        unsigned untouchedShown = 0;
        for (unsigned i = 0; i < group.size(); ++i) {
            if (!group[i]->isAttacked() && untouchedShown++ >= look.untouched)
                continue;
            _item(i, *group[i], y);
        }
        first = false;
        if (!seenAttacked)
            target = headerY - 20.0f;
    }
    list->updateContent();
    list->scrollTo({0.0f, target});
}

void RatingArenaMainAttackTab::_item(unsigned index, const api::AttackPlayer& player, float& y) {
    UIPScroller* list = scroller();
    if (!list)
        return;
    const std::string accountId = player.getProfile().getAccountId().data();
    UIElement* row = rows::createRow(index, player.getProfile(), player.getPower(),
                                     [accountId] { _showOpponentInfo(accountId); });
    if (player.isAttacked()) {
        const api::BattleLog* log = attackLog(player);
        const gameAPI::Resources resources = log->reward.getResources();
        float x = resources.size() >= 2 ? 60.0f : 100.0f;
        row->addChild(lib::createResourceValue(ResourceType::RatingArenaLeaguePoint, log->points, {x, -8.0f},
                                               lib::NoSign));
        x += 70.0f;
        rows::addResources(row, resources, x, true);
        if (resources.isEmpty())
            row->addChild(lib::createPlaceBackground({x, -8.0f}, true, log->isWin));
        row->addChild(rows::createResult(log->isWin, log->time));
    } else {
        if (player.getDifficulty() == api::PlayerDifficulty::Boss) {
            addPromotion(row);
        } else if (const std::optional<uint32_t> index = poolIndex(accountId)) {
            const gameAPI::Resources resources = winResources(*index);
            rows::addResources(row, resources, resources.size() > 2 ? 60.0f : 100.0f, true);
        }
        addAttackButton(row, accountId);
    }
    list->addElement(rows::wrap(row, y));
    y += rows::kRowStep;
}

void RatingArenaMainAttackTab::_attack(const std::string& accountId) {
    api::RatingArena* arena = api::RatingArena::get();
    const std::optional<uint32_t> index = poolIndex(accountId);
    if (!arena || !index) {
        _fillScroller();
        return;
    }
    api::RatingArenaBattleLogic& battle = arena->getBattleLogic();
    if (!battle.canAttack(*index)) {
        resource_tool::showNotEnoughtWarning({{ResourceType::RatingArenaAttackToken, 1}});
        return;
    }
    battle.setOpponent(*index);
    page_context::requestFeatureUpdate(arena);
}

void RatingArenaMainAttackTab::_showOpponentInfo(const std::string& accountId) {
    const std::optional<uint32_t> index = poolIndex(accountId);
    if (!index) {
        _fillScroller();
        return;
    }
    PopupPage::show(RatingArenaOpponentInfoPopup::getPageName(),
                    Page::Params(UniParam<1024u>(RatingArenaOpponentInfoPopup::PopupParam{0, *index})),
                    nullptr);
}

} // namespace rating_arena::ui
