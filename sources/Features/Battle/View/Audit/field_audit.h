// The battle field's part of the screen audit: a live unit, building or
// projectile whose sprite draws nothing of its own or lies outside the field,
// and a background layer that draws nothing, are reported through
// `ui_audit::report` with the page as the place. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include <set>
#include <string>
#include <vector>

class Sprite;

namespace battle::view {

class BattlefieldView;

namespace field_audit {

// An axis-aligned box in view units.
struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// Why the sprite draws no pixel of its own: none, hidden, without a picture
// or with the missing-frame stand-in, transparent, or of no size; empty when
// it draws.
std::string whyDrawsNothing(const Sprite* sprite);
// The sprite's drawn box, before rotation.
Box drawnBox(const Sprite& sprite);
// Whether the box lies wholly outside the field grown by `margin` on each side.
bool isOutside(const Box& box, const Box& field, float margin);
// The field a projectile flies over: open to the sky (towards negative y),
// where a bomb or a shell falls from.
Box skyOver(const Box& field);
// Whether a projectile's sprite is judged: one fading in at launch or out on
// arrival is transparent by design.
bool isJudgedInFlight(const Sprite& sprite);
// Whether a layer's sprites draw nothing at all (none, or none that draws).
bool isEmptyLayer(const std::vector<Sprite*>& sprites);

// The field of the current mode: the view box of the battle's corners.
Box fieldBox();

// Walks the battle view's figures, projectiles and background and reports
// each finding once per audit (one audit a battle page).
class FieldAudit {
public:
    void run(const BattlefieldView& view, const char* where);

private:
    void _check(const Sprite* sprite, const std::string& figure, const Box& field, const char* where);
    // Once per key: a figure's finding, whatever the frame's coordinates.
    void _report(const char* where, const std::string& key, const std::string& what);

    std::set<std::string> mReported;
};

} // namespace field_audit
} // namespace battle::view
