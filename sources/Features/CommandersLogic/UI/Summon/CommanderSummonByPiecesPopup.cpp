#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesResultPopup.h"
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
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace commanders_logic::ui {
namespace {

using Resource = gameAPI::resource::Type;
using Tier = gameAPI::Commander::Tier;

constexpr Tier kRare = Tier(1);
constexpr Tier kEpic = Tier(3);
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kZeroCountColor = 0xFFFF0000u;
constexpr const char* kAmountKey = "IDS_UNITS_SUMMON_BY_PIECES_AMOUNT";

ui_lib::text::Info paperStyle() {
    return ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, kTextColor);
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

ui_lib::text::Params amountParams(uint64_t price, int count, int maxCount) {
    const auto full = [](uint64_t value) {
        return std::string(ui_tools::numberToString(static_cast<unsigned long long>(value), false).data());
    };
    return {UIPLocalizable::FormatParam{"&cur", full(price * static_cast<uint64_t>(count)), nullptr, false},
            UIPLocalizable::FormatParam{"&overall", full(price * static_cast<uint64_t>(maxCount)), nullptr,
                                        false}};
}

uint32_t freeCommanderSlots() {
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    if (!inventory)
        return 0;
    const int64_t free = static_cast<int64_t>(inventory->getCommanderSlots()) -
                         static_cast<int64_t>(inventory->getCommanders().size());
    return static_cast<uint32_t>(std::max<int64_t>(free, 0));
}

} // namespace

void registerByPiecesPopups() {
    static PopupCreator<CommanderSummonByPiecesPopup> commanderSummonByPiecesPopup(
        CommanderSummonByPiecesPopup::getPageName());
    static PopupCreator<CommanderSummonByPiecesResultPopup> commanderSummonByPiecesResultPopup(
        CommanderSummonByPiecesResultPopup::getPageName());
}

bool CommanderSummonByPiecesPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Resource>())
        return false;
    mPiecesResource = params.getValue<Resource>();
    mTier = mPiecesResource == Resource::CommanderEpicDogTags ? kEpic : kRare;
    // Read saturating: a huge stock still pays for the most commanders.
    const uint64_t owned = std::min<uint64_t>(PlayerProfile::getResources().getAmount(mPiecesResource),
                                              std::numeric_limits<uint32_t>::max());
    const uint64_t price = _price();
    // A price below one tag would divide by zero.
    const float paidFor =
        price >= 1 ? std::floor(static_cast<float>(owned) / static_cast<float>(price)) : 0.0f;
    mMaxCount = static_cast<int>(std::min(paidFor, static_cast<float>(kMaxCommanders)));
    mCount = mMaxCount;
    return true;
}

uint64_t CommanderSummonByPiecesPopup::_price() const {
    return api::CommanderSummonLogic::getDogTagsSummonPrice(mTier).second;
}

void CommanderSummonByPiecesPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* skin = ui_lib::skin::create(ui_lib::skin::kMedium, glm::vec2(0.0f), 2);
    getRoot()->addChild(skin);
    // The screen beside the popup takes taps without closing it.
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    const Resource resource = mPiecesResource;
    paper->addChild(ui_lib::header::create(skin, [resource](UIElement* text) {
        ui_tools::changeText(text, upper(localization_tool::getLocalizedName(resource)).c_str());
    }));
    paper->addChild(ui_lib::text::createWithUpdater(
        "Desc",
        [resource](UIElement* text) {
            ui_tools::changeText(text, localization_tool::getLocalizedDesc(resource).c_str());
        },
        glm::vec2(600.0f, -3.0f), paperStyle(), glm::vec2(0.0f, -120.0f), true));
    paper->addChild(ui_lib::text::createLocalized("Select", "IDS_COMMANDERS_SUMMON_BY_PIECES_SELECT",
                                                  glm::vec2(600.0f, 200.0f), paperStyle(),
                                                  glm::vec2(0.0f, 91.0f), true));
    paper->addChild(ui_lib::text::createLocalized(
        "UsingAmount", kAmountKey, amountParams(_price(), mCount, mMaxCount), glm::vec2(600.0f, 200.0f),
        paperStyle(), glm::vec2(0.0f, 188.0f), true));
    UIElement* count = ui_lib::text::create("Count", ui_tools::numberToString(mCount, false).data(),
                                            glm::vec2(600.0f, 200.0f),
                                            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S25,
                                                                mCount == 0 ? kZeroCountColor : kTextColor),
                                            glm::vec2(0.0f, 139.0f), true);
    // Over the text area that frames it.
    count->setZOrder(ui_lib::text_area::kDrawOrder + 1);
    paper->addChild(count);
    paper->addChild(ui_lib::resources::createOwnedCard(mPiecesResource, glm::vec2(0.0f, -8.0f), 0.45f));
    paper->addChild(ui_lib::text_area::create(glm::vec2(214.0f, 53.0f), glm::vec2(0.0f, 141.0f)));
    paper->addChild(ui_lib::button::createIconColor5(
        "button_icon_minus", [this] { _changeCount(-1); }, glm::vec2(-152.0f, 140.0f)));
    paper->addChild(ui_lib::button::createIconColor5(
        "button_icon_plus", [this] { _changeCount(1); }, glm::vec2(152.0f, 140.0f)));
    UIElement* max = ui_lib::button::create(
        "Button", ui_lib::button::Type::Square, ui_lib::button::Color::Color5, [this] { _changeCount(999); },
        glm::vec2(216.0f, 140.0f));
    max->addChild(ui_lib::text::createLocalized(
        "Label", "IDS_COMMON_MAX_SHORT", glm::vec2(40.0f, 25.0f),
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, 0xFFFFFFFFu), glm::vec2(0.0f), true));
    paper->addChild(max);

    UIElement* summon = ui_lib::button::create(
        "Button", ui_lib::button::Type::Normal,
        mMaxCount == 0 ? ui_lib::button::Color::Color4 : ui_lib::button::Color::Color0,
        [this] { _onSummon(); }, glm::vec2(0.0f, 222.0f));
    ui_lib::button::setTextDefault("IDS_COMMON_BUTTON_SUMMON", summon);
    skin->addChild(summon);
    _updateSummonButton();
}

void CommanderSummonByPiecesPopup::_changeCount(int delta) {
    const int lowest = mMaxCount > 0 ? 1 : 0;
    const int64_t wanted = static_cast<int64_t>(mCount) + delta;
    mCount = static_cast<int>(std::min<int64_t>(std::max<int64_t>(wanted, lowest), mMaxCount));
    UIElement* root = getRoot();
    if (!root)
        return;
    if (UIElement* count = root->getChildByPath("Skin.Paper.Count"))
        ui_tools::changeText(count, ui_tools::numberToString(mCount, false).data());
    if (UIElement* amount = root->getChildByPath("Skin.Paper.UsingAmount"))
        // Bound again, so a change of language keeps the new numbers.
        amount->getProp<UIPLocalizable>()->setKeyAndParams(kAmountKey,
                                                           amountParams(_price(), mCount, mMaxCount), true);
    _updateSummonButton();
}

void CommanderSummonByPiecesPopup::_updateSummonButton() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("Skin.Button") : nullptr;
    if (!button)
        return;
    // Grey at a count equal to the free slots, though that summon goes through.
    button->setSaturation(static_cast<uint32_t>(mCount) < freeCommanderSlots() ? 1.0f : 0.0f, true);
}

void CommanderSummonByPiecesPopup::_onSummon() {
    if (mCount == 0) {
        resource_tool::showNotEnoughtWarning(gameAPI::Resources{{mPiecesResource, _price()}});
        return;
    }
    api::CommanderSummonLogic* logic = api::getCommanderSummonLogic();
    if (!logic)
        return;
    const auto code = logic->canSummonByDogTags(mTier, static_cast<uint32_t>(mCount));
    if (code == api::CommanderSummonLogic::ResultCode::InventoryFull) {
        lib::showBuyCommanderSlotsPopup(true, 1);
        return;
    }
    if (code != api::CommanderSummonLogic::ResultCode::Ok)
        return;
    InGameNotification::setPaused(InGameNotification::Quest, true);
    // The tags are spent and the commanders are real: the result opens even
    // when the player closed this popup before the answer.
    const std::weak_ptr<const int> alive = getLivenessToken();
    logic->summonByDogTags(mTier, static_cast<uint32_t>(mCount),
                           [this, alive](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                               PopupPage::show(CommanderSummonByPiecesResultPopup::getPageName(),
                                               Params(result.commanders), nullptr);
                               if (!alive.expired())
                                   close();
                           });
}

} // namespace commanders_logic::ui
