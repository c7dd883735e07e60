#include "sources/Features/Arenas/RatingArena/UI/RatingArenaMainPopup.h"

namespace rating_arena::ui {
namespace rating_arena_main_popup {
std::vector<int> gOpenedWith;
} // namespace rating_arena_main_popup

void RatingArenaMainPopup::open(int value) {
    rating_arena_main_popup::gOpenedWith.push_back(value);
}

const std::vector<int>& RatingArenaMainPopup::testing::openedWith() {
    return rating_arena_main_popup::gOpenedWith;
}

void RatingArenaMainPopup::testing::reset() {
    rating_arena_main_popup::gOpenedWith.clear();
}

} // namespace rating_arena::ui
