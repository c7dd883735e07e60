// The squad UI above one battle unit: its "SquadUIRoot" element with the
// "InfoPanel", "TankLandingContainer" and "Attention" children. Least
// neighbour: builds those elements and records every handler call. Main
// thread only; the caller owns the object, the UI tree owns the elements.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <vector>

class UIElement;

namespace battle::ui {

class SquadUI {
public:
    SquadUI(gameAPI::Unit::Name name, Team team, gameAPI::Unit::Tier tier, unsigned level,
            unsigned mergeStars);
    virtual ~SquadUI();
    SquadUI(const SquadUI&) = delete;
    SquadUI& operator=(const SquadUI&) = delete;

    // The root, detached until its owner hangs it into the field.
    UIElement* getRoot() const { return mRoot; }
    // The handler of the event's type.
    virtual void onBattleEvent(const BattleEvent& event);
    virtual void update(float step);
    virtual void setAlpha(float alpha);
    virtual void onDeath();
    virtual void hideInfoPanel();
    // Into "TankLandingContainer".
    virtual void addUIElement(UIElement* element);

    // What was asked, one line per call: "event %d", "alpha %.2f", "death",
    // "hideInfoPanel", "addUIElement %s"; updates are not recorded.
    const std::vector<String>& getCalls() const { return mCalls; }

private:
    String& record() { return mCalls.emplace_back(); }

    UIElement* mRoot = nullptr;
    std::vector<String> mCalls;
};

} // namespace battle::ui
