#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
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
    if (!installed) {
        releaseHelper(FeatureType::Scientists);
        delete gInstance;
        setFactory(FeatureType::Scientists, nullptr);
        return;
    }
    setFactory(FeatureType::Scientists, [] { return static_cast<SummonUIHelperBase*>(getInstance()); });
}

void SummonUIHelper_Scientists::setSummonedScientists(
    const std::vector<gameAPI::Scientist::Name>& scientists) {
    mSummonedScientists = scientists;
}

bool SummonUIHelper_Scientists::_checkIndex(uint32_t index) const {
    if (static_cast<int>(index) < 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"(int)index"
                                " less than "
                                "0",
                               "value '%d'", static_cast<int>(index));
        return false;
    }
    if (static_cast<int>(index) > static_cast<int>(mSummonedScientists.size()) - 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"(int)index"
                                " greater than "
                                "(int)mSummonedScientists.size()-1",
                               "value '%d'", static_cast<int>(index));
        return false;
    }
    return true;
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
