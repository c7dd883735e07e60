// The historical reference of a commander or scientist: the least of it the
// reference popups need, a record of texts, image names and image
// descriptions, and its content element, an empty element of the given width.
// Main thread only; the caller owns the element it returns.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Scientists/Scientist.h"

#include <string>
#include <vector>

class UIElement;

namespace iri::lib {

struct Info {
    std::vector<std::string> texts;
    std::vector<std::string> images;
    std::vector<std::string> imageDescs;
};

constexpr float kContentHeight = 10.0f;

// Empty records: the subjects' reference material is not part of the game
// data this build carries.
Info createInfo(gameAPI::Commander::Name name);
Info createInfo(gameAPI::Scientist::Name name);

// "Content", `width` × kContentHeight.
UIElement* createContent(const Info& info, float width);

} // namespace iri::lib
