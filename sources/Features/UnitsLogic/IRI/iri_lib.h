// The historical reference of a unit, medal, commander or scientist: its card,
// fact sheet, paragraphs and captioned images read from the subject's "iri_"
// pack, laid out as one content element; and the texts of historical slides.
// Main thread only; an Info owns its card until createContent attaches it,
// and the caller owns the element createContent returns.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIElement;

namespace iri::lib {

// Possibility number of a marker standing for none.
constexpr uint32_t kNoPossibility = 154;

struct Info {
    // Built without a parent; the first content laid out from the info adopts it.
    UIElement* card = nullptr;
    glm::vec2 cardOffset{0.0f, 0.0f};
    // Set while the subject's journal reward waits to be collected.
    std::function<void()> onReward;
    uint32_t possibility = kNoPossibility;
    uint32_t possibilityId = 0;
    std::string facts;
    std::vector<std::string> texts;
    std::vector<std::string> images;
    std::vector<std::string> imageTexts;
};

// Where the content puts the card, before the info's offset.
constexpr glm::vec2 kCardPos{124.0f, 164.0f};
constexpr float kMinContentHeight = 200.0f;
// Largest size an image is shown at; smaller images keep theirs.
constexpr glm::vec2 kMaxImageSize{300.0f, 200.0f};

Info createInfo(gameAPI::Unit::Name name);
Info createInfo(gameAPI::Medal::Type type);
Info createInfo(gameAPI::Commander::Name name);
Info createInfo(gameAPI::Scientist::Name name);

// "Empty", `width` wide and at least kMinContentHeight high, holding the
// card, the reward button, the fact sheet, the paragraphs and the images.
UIElement* createContent(const Info& info, float width);

// The date (`date` set) or paragraph `number` of the historical slide `name`
// from the "iri_slides" pack; empty without the pack, the table or the key.
std::string getSlidesText(const std::string& name, unsigned number, bool date);

// Shows one image full screen with its caption (empty when none). The
// popups, which live above this module, install it at start-up; null
// removes it.
using ImageOpener = std::function<void(const std::string& image, const std::string& text)>;
void setImageOpener(ImageOpener opener);

namespace testing {
// Runs a tap on image i of the content built from `info`: the image's name
// and caption i go to the opener. False when there is no image i.
bool tapImage(const Info& info, size_t i);
} // namespace testing

} // namespace iri::lib
