// The alliances' UI library: an alliance war league's icon and hint, joining
// an alliance with the toasts of a refusal, and the registration of the
// alliances' popups. Main thread only; builders return
// elements without a parent.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UIElement;

namespace alliances::api {
class Alliance;
}

namespace alliances::ui::lib {

// The alliance screens' own placeholder art.
constexpr const char* kAtlas = "alliances";

// War league n is drawn as the rating arena's league n + 25.
UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale);
std::function<UIElement*()> leagueIconHintFactory(uint32_t league);

// Joins an open alliance the player may join, then runs `done`; otherwise
// toasts why not (nothing for a closed one).
void tryToJoinAlliance(const std::shared_ptr<api::Alliance>& alliance, std::function<void()> done);

// Places the player in the alliance the server finds best fitting and
// shows it, or toasts why not (the rejoin cooldown, or none found).
void tryToJoinBestFittingAlliance();

// Whether `link` is a whole invite link of the alliance chat service, with
// or without scheme and "www.", on one of the hosts the settings give.
bool isInviteLink(const std::string& link);

// The rejoin cooldown's toast with the time left, in the short two-unit form.
void toastJoinCooldown();

// The player's own alliance; null without one or without the feature.
std::shared_ptr<api::Alliance> ownAlliance();

// The tinted pencil of an editable field, placed in the current parent.
UIElement* placeEditIcon(const glm::vec2& pos);

// The settings popups' "save" button, placed in the current parent at the
// paper's bottom.
UIElement* placeSaveButton(std::function<void()> onSave);

// Registers the alliances' popups; the game root calls it at start-up.
void keepPopups();

} // namespace alliances::ui::lib
