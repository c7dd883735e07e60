// The tutorial's forms of the single arena's popups: they ask for the
// single-arena lesson's moments as the leagues, the multiplier choice, the
// search, the tournament and the choice of an opponent appear, remember the
// controls the lesson points at, keep the tournament's clock still from a
// successful search until the player attacks or leaves, and end the lesson on
// the attack. Neither the leagues nor the tournament shows the campaign-
// requirement hint. Main thread only; the page manager owns the popups, the
// remembered elements belong to them.
#pragma once

#include "sources/Features/Arenas/SingleArena/UI/SingleArenaChooseOpponentPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSelectMultiplierPopup.h"

#include <cstdint>

namespace tutorial_logic::ui {

// Registers the five variants' creators once, and on each call the
// single-arena lesson's look-ups and actions on them.
void registerSingleArenaPopups();

class SingleArenaLeaguesPopup_Tutorial : public single_arena::ui::SingleArenaLeaguesPopup {
public:
    static const char* getPageName() { return "SingleArenaLeaguesPopup_Tutorial"; }

    // The current league's button; null when no row is the current league.
    UIElement* getAttackButton() const { return mAttackButton; }

    void _onClose() override;

protected:
    UIElement* _createItem(uint32_t league, float& x, ItemType type) override;
    bool _canShowCampaignRequirementHint() override { return false; }

private:
    UIElement* mAttackButton = nullptr;
};

class SingleArenaSelectMultiplierPopup_Tutorial : public single_arena::ui::SingleArenaSelectMultiplierPopup {
public:
    static const char* getPageName() { return "SingleArenaSelectMultiplierPopup_Tutorial"; }

    // The start button of the item without multiplier.
    UIElement* getCommonMultiplierButton() const { return mCommonMultiplierButton; }

    void _onShow() override;
    void _onShowAnimFinished() override;

protected:
    UIElement* _createItem(bool premium, const glm::vec2& pos) override;

private:
    UIElement* mCommonMultiplierButton = nullptr;
};

class SingleArenaSearchOpponentsPopup_Tutorial : public single_arena::ui::SingleArenaSearchOpponentsPopup {
public:
    static const char* getPageName() { return "SingleArenaSearchOpponentsPopup_Tutorial"; }

    UIElement* getCancelButton() const;

    void _onShowAnimFinished() override;

protected:
    void _onShow() override;
    void _onArenaStarted(bool successful) override;
};

class SingleArenaMainPopup_Tutorial : public single_arena::ui::SingleArenaMainPopup {
public:
    static const char* getPageName() { return "SingleArenaMainPopup_Tutorial"; }

    // The row of the weakest opponent that is not the player; null for none.
    UIElement* getWeakestOpponentItem() const { return mWeakestOpponentItem; }

    void _onClose() override;
    void _onShowAnimFinished() override;

protected:
    bool _canShowCampaignRequirementHint() override { return false; }
    UIElement* _createItem(uint32_t index, const single_arena::api::SingleArenaPlayer& player) override;

private:
    UIElement* mWeakestOpponentItem = nullptr;
    uint32_t mWeakestOpponentPower = 0xFFFFFFFFu;
};

class SingleArenaChooseOpponentPopup_Tutorial : public single_arena::ui::SingleArenaChooseOpponentPopup {
public:
    static const char* getPageName() { return "SingleArenaChooseOpponentPopup_Tutorial"; }

    UIElement* getAttackButton() const;

    void _onClose() override;
    void _onShow() override;
    void _onShowAnimFinished() override;

protected:
    void _attack() override;

private:
    bool mAttacked = false;
};

} // namespace tutorial_logic::ui
