#include "sources/Features/UnitsLogic/UI/Info/UnitEnemyInfoPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
namespace {

struct Registration {
    Registration() {
        PopupPage::declarePointerCarrier<UnitEnemyInfoPopup::PopupParam>();
        PopupPage::declarePointerCarrier<UnitEnemyInfoPopup::PopupParamPowerCoef>();
    }
} gRegistration;

// An arrow that cannot step is grey and takes no touch.
void setArrowEnabled(UIElement* arrow, bool enabled) {
    if (!arrow)
        return;
    arrow->setDisabled(!enabled, true);
    arrow->setSaturation(enabled ? 1.0f : 0.0f, true);
}

} // namespace

bool UnitEnemyInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mListMode = true;
        mUnits = param.units;
        mIndex = param.index;
        if (mIndex < 0) {
            // clang-format off
            TOLMAR_SOFT_ASSERT_MSG(!"(int)mIndex" " less than " "0", "value '%d'", mIndex);
            // clang-format on
            return false;
        }
        if (mIndex > static_cast<int32_t>(mUnits.size()) - 1) {
            // clang-format off
            TOLMAR_SOFT_ASSERT_MSG(!"(int)mIndex" " greater than " "(int)mUnits.size()-1", "value '%d'", mIndex);
            // clang-format on
            return false;
        }
        _setUnit(mUnits[static_cast<size_t>(mIndex)]);
        return true;
    }
    if (params.holds<PopupParamPowerCoef>()) {
        const PopupParamPowerCoef& param = params.getValue<PopupParamPowerCoef>();
        _setUnit(param.unit);
        mPowerScale = param.powerCoef;
        return true;
    }
    return UnitInfoPopup::_validateCreationParam(params);
}

void UnitEnemyInfoPopup::_onShow() {
    UnitInfoPopup::_onShow();
    if (!mListMode)
        return;
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    const auto step = [alive = getLivenessToken(), this](lib::DirectionType direction) {
        if (!alive.expired())
            _selectListUnit(direction);
    };
    ui_tools::placeInParent(lib::arrowButton(lib::DirectionType::Left, step));
    ui_tools::placeInParent(lib::arrowButton(lib::DirectionType::Right, step));
    ui_tools::clearParents();
    _updateListArrows();
}

void UnitEnemyInfoPopup::_selectListUnit(lib::DirectionType direction) {
    if (direction == lib::DirectionType::Left && mIndex > 0)
        --mIndex;
    else if (direction == lib::DirectionType::Right && mIndex + 1 < static_cast<int32_t>(mUnits.size()))
        ++mIndex;
    _setUnit(mUnits[static_cast<size_t>(mIndex)]);
    _updateLockIcon();
    _updateFireButton();
    _updateCard();
    _updateContent(true);
    _updateSlots();
    _updateListArrows();
}

void UnitEnemyInfoPopup::_updateListArrows() {
    UIElement* root = getRoot();
    setArrowEnabled(root->getChild("Left"), mIndex != 0);
    setArrowEnabled(root->getChild("Right"), mIndex + 1 < static_cast<int32_t>(mUnits.size()));
}

} // namespace units_logic::ui
