// The resource widgets of the UI library: icon names and colours, the live
// "have" panel, cost lines, resource cards and inventory items, and the
// watchers that follow one resource kind's amount while an element lives.
// Main thread only; every builder returns a new element without a parent.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Tools/UI/library/ui_library_hints.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace ui_lib::resources {

using Type = gameAPI::resource::Type;
// (new amount, war base storage capacity or 0).
using WatchCallback = std::function<void(uint64_t amount, uint64_t capacity)>;

// "icon_" + config key, "_per_minute" dropped.
std::string getIconName(Type type);
uint32_t getColor(Type type);
hint::Factory hintFactory(Type type);

// The entry leaves with its element; a null element or an invalid kind is
// reported and registers nothing.
void watch(UIElement* elem, Type type, WatchCallback callback);

UIElement* have(const std::vector<Type>& resources, const glm::vec2& pos);
UIElement* cost(const gameAPI::Resources& resources, const glm::vec2& pos);
UIElement* costV2(const gameAPI::Resources& resources, bool check, int64_t seconds, const glm::vec2& pos,
                  bool shortened);
UIElement* costV2(const gameAPI::Resources& resources, bool check, const glm::vec2& pos, bool shortened);
UIElement* costWithHave(const gameAPI::Resources& resources);

// "ResCard" of 256 × 256 scaled to 256 × scale; a per-minute count is minutes.
UIElement* createCard(Type type, uint64_t count, const glm::vec2& pos, float scale);
UIElement* createCardFromItem(const std::pair<Type, uint64_t>& item, const glm::vec2& pos, float scale);
UIElement* createOwnedCard(Type type, const glm::vec2& pos, float scale);
// The card's "Count" text, empty and without a parent: at the bottom centre
// for a time, else at the bottom left. The caller sets its text, adds it to
// the card and then calls its UIPResourceCardText::captureBase.
UIElement* createCountText(bool isTime, uint32_t color);
// A null badge gives no badge; text colour -1 is white.
UIElement* createCardElem(const char* cardImage, const char* background, const char* badge, uint64_t count,
                          bool isTime, int64_t textColor, const glm::vec2& pos, float scale);
// The card image, background and badge names of a kind (the badge empty
// when it has none).
struct CardLook {
    std::string image;
    std::string background;
    std::string badge;
};
CardLook cardLook(Type type);

// "Inventory_%d": the owned card, a tap opening the kind's popup.
UIElement* itemForInventory(Type type);

// The kinds of the given inventory categories (0..6), appended in order.
std::vector<Type> getInventoryTypes(const std::vector<int>& categories);

// The player's amount of a kind (0 without a profile) and the war base's
// storage capacity of it (0 without a war base).
uint64_t playerAmount(Type type);
uint64_t storageCapacity(Type type);

// The library's set-up and shut-down hand these the changes of event 167 and
// the end of the watcher list.
// The resource info popup an inventory item without a screen of its own
// opens, showing the kind and what the player owns; the resources popups,
// above the toolkit, install it at start-up (empty: the tap does nothing).
void setInfoOpener(std::function<void(const gameAPI::ResourceInfo& resource)> opener);

void _onResourceChanged(int type);
void _dropWatchers();
size_t _watcherCount();

namespace testing {
// Replaces the profile and the war base as the sources of amounts and
// capacities; empty functions go back to them.
void setSources(std::function<uint64_t(Type)> amount, std::function<uint64_t(Type)> capacity);
} // namespace testing

} // namespace ui_lib::resources
