// What several shop screens share: the owned units an offered equipment
// would improve, restoring store purchases with its text link, where an
// offer preview places its resource pictures, and the toolkit's shop openers. Main thread only; the link is
// a new element without a parent, the layouts live for the whole run.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

class UIElement;

namespace shop::ui::lib {

// One resource picture of an offer preview; the caller gives it the z order
// 20 - depth (depth 1 is frontmost).
struct ConstructPlace {
    glm::vec2 pos{0.0f, 0.0f};
    int depth = 10;
};

// Tier 3 and up, level 2 and up, of the equipment's unit type, whose slot is
// empty or holds a weaker piece; in inventory order.
std::vector<std::shared_ptr<gameAPI::Unit>> getCompatibleUnits(const gameAPI::Equip::Info& info);

// Tells the player with a dialog when the restore brought something back.
void restorePurchases();
// The "restore purchases" text link at `pos`.
UIElement* restorePurchasesElem(const glm::vec2& pos);

// The placements of the pictures of `kinds` (the caller's i-th picture at
// the i-th placement); three default placements for a set without a row.
// A row is at least as long as `kinds`, padded with default placements.
const std::vector<ConstructPlace>& getConstructLayout(const std::vector<gameAPI::resource::Type>& kinds);

// Lets the toolkit below open the shops (shop_links); false takes the
// openers back.
void installToolkitHooks(bool installed = true);

} // namespace shop::ui::lib
