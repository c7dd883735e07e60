// The historical reference of a commander, scientist or medal type: the least of it the
// reference popups need, a record of texts, image names and image
// descriptions, its content element, an empty element of the given width,
// and what a tap on one of its images opens. Main thread only; the caller
// owns the element it returns.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Scientists/Scientist.h"

#include <cstddef>
#include <functional>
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
Info createInfo(gameAPI::Medal::Type type);

// "Content", `width` × kContentHeight.
UIElement* createContent(const Info& info, float width);

// Shows one image full screen with its description (empty when none). The
// popups, which live above this module, install it at start-up; null
// removes it.
using ImageOpener = std::function<void(const std::string& image, const std::string& text)>;
void setImageOpener(ImageOpener opener);

namespace testing {
// Runs a tap on image i of the content built from `info`: the image's name
// and the description at i go to the opener. False when there is no image i.
bool tapImage(const Info& info, size_t i);
} // namespace testing

} // namespace iri::lib
