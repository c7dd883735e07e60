#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace units_logic::ui {
namespace {

using Resource = gameAPI::resource::Type;
using Tier = gameAPI::Unit::Tier;

constexpr uint32_t kRed = 0xffff0000u;
constexpr uint32_t kWhite = 0xffffffffu;

ui_lib::text::Info textStyle(uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S17;
    info.color = color;
    info.shadow = true;
    info.shadowOffset = {1.0f, 1.0f};
    return info;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::vector<UIPLocalizable::FormatParam> amountParams(uint64_t perUnit, int32_t count, int32_t maxCount) {
    return {UIPLocalizable::FormatParam{"&cur", std::to_string(perUnit * static_cast<uint64_t>(count)), nullptr,
                                        false},
            UIPLocalizable::FormatParam{"&overall", std::to_string(perUnit * static_cast<uint64_t>(maxCount)),
                                        nullptr, false}};
}

} // namespace

bool SummonByPiecesPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Resource>())
        return false;
    mResourceType = params.getValue<Resource>();
    mTier = mResourceType == Resource::EpicDogTags ? Tier::Epic : Tier::Rare;
    const uint64_t perUnit = _tagsPerUnit();
    const uint64_t owned = PlayerProfile::getResources().getAmount(mResourceType);
    mMaxCount = perUnit > 0 ? static_cast<int32_t>(std::min<uint64_t>(owned / perUnit, kMaxUnits)) : 0;
    mCount = mMaxCount;
    return true;
}

uint64_t SummonByPiecesPopup::_tagsPerUnit() const {
    return api::UnitSummonLogic::getDogTagsSummonPrice(mTier).amount;
}

void SummonByPiecesPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(696.0f, 561.0f), true);
    UIElement* skin = getRoot()->getChild("Skin");
    const Resource resource = mResourceType;
    paper->addChild(ui_lib::header::create(skin, [resource](UIElement* text) {
        ui_tools::changeText(text, upper(localization_tool::getLocalizedName(resource)).c_str());
    }));

    paper->addChild(ui_lib::text::createWithUpdater(
        "Desc",
        [resource](UIElement* text) {
            ui_tools::changeText(text, localization_tool::getLocalizedDesc(resource).c_str());
        },
        glm::vec2(600.0f, -1.0f), textStyle(kWhite), glm::vec2(0.0f, -120.0f), true));
    paper->addChild(ui_lib::text::createLocalized("Select", "IDS_UNITS_SUMMON_BY_PIECES_SELECT",
                                                  glm::vec2(600.0f, 200.0f), textStyle(kWhite),
                                                  glm::vec2(0.0f, 91.0f), true));
    paper->addChild(ui_lib::text::createLocalized("UsingAmount", "IDS_UNITS_SUMMON_BY_PIECES_AMOUNT",
                                                  amountParams(_tagsPerUnit(), mCount, mMaxCount),
                                                  glm::vec2(600.0f, 200.0f), textStyle(kWhite),
                                                  glm::vec2(0.0f, 188.0f), true));
    paper->addChild(ui_lib::resources::createOwnedCard(mResourceType, glm::vec2(0.0f, -8.0f), 0.45f));
    paper->addChild(ui_lib::text_area::create(glm::vec2(214.0f, 53.0f), glm::vec2(0.0f, 141.0f)));
    UIElement* count =
        ui_lib::text::create("Count", std::to_string(mCount).c_str(), glm::vec2(600.0f, 200.0f),
                             textStyle(mCount == 0 ? kRed : kWhite), glm::vec2(0.0f, 139.0f), true);
    count->setZOrder(ui_lib::text_area::kDrawOrder + 1);
    paper->addChild(count);
    paper->addChild(ui_lib::button::createIcon("button_icon_minus", ui_lib::button::Color::Color5,
                                               "button_icon_minus", [this] { _changeCount(-1); },
                                               glm::vec2(-152.0f, 140.0f), false));
    paper->addChild(ui_lib::button::createIcon("button_icon_plus", ui_lib::button::Color::Color5,
                                               "button_icon_plus", [this] { _changeCount(1); },
                                               glm::vec2(152.0f, 140.0f), false));
    UIElement* max = ui_lib::button::create("Button", ui_lib::button::Type::Square, ui_lib::button::Color::Color5,
                                            [this] { _changeCount(999); }, glm::vec2(216.0f, 140.0f));
    max->addChild(ui_lib::text::createLocalized("Label", "IDS_COMMON_MAX_SHORT", glm::vec2(40.0f, 25.0f),
                                                textStyle(kWhite), glm::vec2(0.0f), true));
    paper->addChild(max);

    UIElement* summon = ui_lib::button::create(
        "SummonButton", ui_lib::button::Type::Normal,
        mMaxCount == 0 ? ui_lib::button::Color::Color4 : ui_lib::button::Color::Color0, [this] { _onSummon(); },
        glm::vec2(0.0f, 222.0f));
    ui_lib::button::setText(ui_tools::localize("IDS_COMMON_BUTTON_SUMMON"), Font::Size::S20, summon, 1);
    skin->addChild(summon);
    _updateSummonButton();
    ui_tools::clearParents();
}

void SummonByPiecesPopup::_changeCount(int change) {
    const int32_t lowest = mMaxCount == 0 ? 0 : 1;
    const int64_t wanted = static_cast<int64_t>(mCount) + change;
    mCount = static_cast<int32_t>(std::clamp<int64_t>(wanted, lowest, std::max(lowest, mMaxCount)));
    UIElement* root = getRoot();
    if (!root)
        return;
    if (UIElement* count = root->getChildByPath("Skin.Paper.Count"))
        ui_tools::changeText(count, std::to_string(mCount).c_str());
    if (UIElement* amount = root->getChildByPath("Skin.Paper.UsingAmount"))
        ui_tools::changeText(amount, ui_tools::localizeWithParams("IDS_UNITS_SUMMON_BY_PIECES_AMOUNT",
                                                                  amountParams(_tagsPerUnit(), mCount, mMaxCount))
                                         .c_str());
    _updateSummonButton();
}

void SummonByPiecesPopup::_updateSummonButton() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("Skin.SummonButton") : nullptr;
    if (!button)
        return;
    const bool fits = PlayerProfile::getUnitsInventory().canAddUnits(static_cast<uint32_t>(mCount));
    button->setSaturation(fits ? 1.0f : 0.0f, true);
}

void SummonByPiecesPopup::_onSummon() {
    api::UnitSummonLogic* logic = api::getUnitSummonLogic();
    if (mCount == 0) {
        resource_tool::showNotEnoughtWarning(gameAPI::Resources{{mResourceType, _tagsPerUnit()}});
        return;
    }
    if (!logic)
        return;
    const auto code = logic->checkSummonByDogTags(mTier, static_cast<uint32_t>(mCount));
    if (code == api::UnitSummonLogic::ResultCode::InventoryFull) {
        lib::showBuyUnitSlotsPopup(true, static_cast<unsigned>(mCount));
        return;
    }
    if (code != api::UnitSummonLogic::ResultCode::Ok)
        return;
    InGameNotification::setPaused(InGameNotification::Quest, true);
    // The tags are spent and the units are real: the result opens even when
    // the player closed this popup before the answer.
    const std::weak_ptr<const int> alive = getLivenessToken();
    logic->summonByDogTags(mTier, static_cast<uint32_t>(mCount),
                           [this, alive](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                               std::vector<gameAPI::Unit> units;
                               for (const auto& unit : result.units)
                                   if (unit)
                                       units.push_back(*unit);
                               PopupPage::show("SummonByPiecesResultPopup", UniParam<1024u>(units), nullptr);
                               if (!alive.expired())
                                   close();
                           });
}

} // namespace units_logic::ui
