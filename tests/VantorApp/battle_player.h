// A player of the battles between the tutorial's moments, beside the
// tutorial pilot, which plays only what the lessons show: the trench assault
// player sends the first card again whenever it can onto the line the
// lessons showed, and starts the later trench battles, which the lessons
// leave to it; the VYX player does the same onto the road the page's own
// hint shows, and starts a battle no lesson starts; the KRU player starts a
// battle the lesson leaves to it, and the base defence player one its grid
// fights out. Main thread of a run, once a frame.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/run_stages.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

namespace battle_player {

class BattlePlayer {
public:
    void frame() {
        if (mDrag > 0) {
            _continue();
            return;
        }
        if (tutorial_logic::ui::lib::hasHand() || tutorial_logic::ui::lib::testing::helper() ||
            page_manager::getPopupsCount() > 0 || page_manager::isChangingPage())
            return;
        auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
        battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance();
        if (!page || !page->getRoot() || !battlefield || battlefield->isFinished())
            return;
        if (auto* trench = dynamic_cast<tutorial_logic::ui::QORBattlePage_Tutorial*>(page))
            _playTrench(*trench, static_cast<battle::api::QORBattlefield&>(*battlefield));
        else if (auto* vyx = dynamic_cast<tutorial_logic::ui::VYXBattlePage_Tutorial*>(page))
            _playVYX(*vyx, *battlefield);
        else if (auto* kru = dynamic_cast<tutorial_logic::ui::KRUBattlePage_Tutorial*>(page))
            _playKRU(*kru);
        else if (dynamic_cast<tutorial_logic::ui::ZULBattlePage_Tutorial*>(page) && !battlefield->isStarted())
            _tapWhenShown(page->getRoot()->getChildByPath("__content.StartBtn"));
    }

private:
    static constexpr int kDragFrames = 12;
    static constexpr int kRepeatFrames = 2 * run_stages::kSecond;
    static constexpr int kChoiceFrames = 5;
    // The road the VYX page's own hint drags the first card onto.
    static constexpr unsigned kVYXHintLine = 4;
    static constexpr tutorial_logic::api::GlobalStepType kSecondBattle = 1;

    void _playTrench(tutorial_logic::ui::QORBattlePage_Tutorial& page,
                     battle::api::QORBattlefield& battlefield) {
        if (!battlefield.isStarted()) {
            if (tutorial_logic::ui::steps::getGlobalStep() != kSecondBattle)
                _tapStart(page, battlefield);
            return;
        }
        if (battlefield.getLeftSpawnCooldown().first > 0.0f)
            return;
        if (const std::optional<tutorial_logic::ui::page_parts::DragPoints> drag = page.getSpawnDrag())
            _beginDrag(drag->from, drag->to);
    }

    // A battle the lesson does not start the player starts; in it a tapped
    // card is chosen, and a touch on the field then drops it there.
    void _playVYX(tutorial_logic::ui::VYXBattlePage_Tutorial& page, battle::api::Battlefield& battlefield) {
        if (!battlefield.isStarted()) {
            _tapWhenShown(page.getRoot()->getChildByPath("__content.StartBtn"));
            return;
        }
        const battle::ui::VYXUnitsSpawnUI* spawn = page.getUnitsSpawnUI();
        UIElement* card = spawn ? spawn->getFirstUnitElem() : nullptr;
        if (battlefield.getState() != battle::api::BattleState::Running || !card)
            return;
        ++mWait;
        if (mWait == kRepeatFrames) {
            _tap(card->getAbsCenter());
        } else if (mWait == kRepeatFrames + kChoiceFrames) {
            glm::vec2 road(0.0f, battle::vyx_getLinePosition(kVYXHintLine, true, nullptr));
            _tap(battle::view::params::fieldToScreen(road));
            mWait = 0;
        }
    }

    // The lesson leaves the start to the player once the unit it pointed at
    // stands; the automatic choice fills the free slots first, once a page.
    void _playKRU(tutorial_logic::ui::KRUBattlePage_Tutorial& page) {
        if (page.isBattleStarted())
            return;
        const std::shared_ptr<const int> alive = page.getLivenessToken().lock();
        const bool choose = page.getFreeUnitCard() && mAutoSelectedOn.lock() != alive;
        const char* button = choose ? "__content.AutoSelectBtn" : "__content.StartBtn";
        if (_tapWhenShown(page.getRoot()->getChildByPath(button)) && choose)
            mAutoSelectedOn = alive;
    }

    // The free slots are filled by the automatic choice first.
    void _tapStart(tutorial_logic::ui::QORBattlePage_Tutorial& page,
                   battle::api::QORBattlefield& battlefield) {
        battle::api::BattleUnitSlotsBase* slots = battlefield.getUnitSlots();
        _tapWhenShown(page.getRoot()->getChildByPath(slots && !slots->isComplete(battle::Team::Left)
                                                         ? "__content.AutoSelectBtn"
                                                         : "__content.StartBtn"));
    }

    // Once `button` has stood shown a while; whether it was tapped.
    bool _tapWhenShown(UIElement* button) {
        if (!button || !button->isVisible() || button->getFadeAlpha() < 1.0f || ++mWait < kRepeatFrames)
            return false;
        mWait = 0;
        _tap(button->getAbsCenter());
        return true;
    }

    static void _tap(const glm::vec2& at) {
        pilot_run::deliverNextFrame(0, at);
        pilot_run::deliverNextFrame(2, at);
    }

    void _beginDrag(const glm::vec2& from, const glm::vec2& to) {
        mFrom = from;
        mTo = to;
        mDrag = 1;
        pilot_run::deliverNextFrame(0, mFrom);
    }
    void _continue() {
        const glm::vec2 at = mFrom + (mTo - mFrom) * (float(mDrag) / float(kDragFrames));
        pilot_run::deliverNextFrame(1, at);
        if (++mDrag <= kDragFrames)
            return;
        pilot_run::deliverNextFrame(2, mTo);
        mDrag = 0;
    }

    int mDrag = 0;
    int mWait = 0;
    std::weak_ptr<const int> mAutoSelectedOn;
    glm::vec2 mFrom{0.0f};
    glm::vec2 mTo{0.0f};
};

} // namespace battle_player
