#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ScientistsLogic/UI/Popups/NewScientistPopup.h"
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"

namespace scientists_logic::ui {
namespace {

SummonUIHelper_Scientists* gInstance = nullptr;

constexpr float kCardScale = 0.42f;
constexpr float kNewItemScale = 0.46f;

} // namespace

SummonUIHelper_Scientists* SummonUIHelper_Scientists::getInstance() {
    if (!gInstance)
        gInstance = new SummonUIHelper_Scientists();
    return gInstance;
}

SummonUIHelper_Scientists::~SummonUIHelper_Scientists() {
    if (gInstance == this)
        gInstance = nullptr;
}

void SummonUIHelper_Scientists::install(bool installed) {
    installKind(FeatureType::Scientists, installed, gInstance);
}

void SummonUIHelper_Scientists::setSummonedScientists(
    const std::vector<gameAPI::Scientist::Name>& scientists) {
    mSummonedScientists = scientists;
}

bool SummonUIHelper_Scientists::_checkIndex(uint32_t index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mSummonedScientists.size()-1);
    // clang-format on
}

UIElement* SummonUIHelper_Scientists::_createCardShirt(uint32_t) {
    return lib::cardShirt(glm::vec2(0.0f), kCardScale);
}

UIElement* SummonUIHelper_Scientists::_createCardFace(uint32_t index) {
    if (!_checkIndex(index))
        return nullptr;
    return lib::card(mSummonedScientists[index], glm::vec2(0.0f), kCardScale);
}

bool SummonUIHelper_Scientists::_showNewItem(uint32_t index, UIElement* card) {
    if (!_checkIndex(index))
        return false;
    const glm::vec2 start =
        card ? card->getAbsCenter() - UIElement::getScreen()->getAbsCenter() : glm::vec2(0.0f);
    const NewScientistPopup::PopupParam param{mSummonedScientists[index], start, kNewItemScale};
    return PopupPage::show(NewScientistPopup::getPageName(), Page::Params(param), this);
}

} // namespace scientists_logic::ui
