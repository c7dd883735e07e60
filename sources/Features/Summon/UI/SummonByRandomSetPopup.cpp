#include "sources/Features/Summon/UI/SummonByRandomSetPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace random_set_popup {

constexpr uint32_t kRed = 0xFFD02020u;

ui_lib::text::Info paperStyle(uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S20;
    info.color = color;
    return info;
}

// The popup's rows stand closer together than the library's button faces are
// large: its buttons take sizes that keep the count's buttons apart and the
// open button clear of the owned amount above it.
UIElement* fitted(UIElement* button, const glm::vec2& size) {
    button->getProp<UIPButton>()->setUseMaterialSize(false);
    button->setSize(size);
    if (UIElement* backing = button->getChild("_bkg"))
        backing->setSize(size + glm::vec2(0.0f, 4.0f));
    return button;
}

const glm::vec2 kCountButtonSize(48.0f, 48.0f);
const glm::vec2 kMaxButtonSize(72.0f, 44.0f);
const glm::vec2 kOpenButtonSize(200.0f, 44.0f);

} // namespace random_set_popup

bool SummonByRandomSetPopup::_validateCreationParam(Params& params) {
    if (!params.holds<gameAPI::resource::Type>())
        return false;
    mResource = params.getValue<gameAPI::resource::Type>();
    mAvailable = static_cast<int>(std::min<uint64_t>(_getOwnedAmount(mResource), kMaxAvailable));
    mAmount = 0;
    switch (_getDefaultAmountMode(mResource)) {
    case 1:
        mAmount = mAvailable;
        break;
    case 0:
        mAmount = mAvailable > 0 ? 1 : 0;
        break;
    default:
        break;
    }
    return true;
}

uint64_t SummonByRandomSetPopup::_getOwnedAmount(gameAPI::resource::Type resource) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getResourceAmount(resource) : 0;
}

std::string SummonByRandomSetPopup::_getDescription() {
    return localization_tool::getLocalizedDesc(mResource);
}

void SummonByRandomSetPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* skin = ui_lib::skin::create(ui_lib::skin::kMedium, glm::vec2(0.0f), 2);
    root->addChild(skin);
    _createScreenBtn([this] { _close(); });
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    const gameAPI::resource::Type resource = mResource;
    paper->addChild(ui_lib::header::create(paper, [resource](UIElement* header) {
        ui_tools::changeText(header, localization_tool::getLocalizedName(resource).c_str());
    }));
    paper->addChild(ui_lib::button::close(false));

    const ui_lib::text::Info style = random_set_popup::paperStyle(ui_lib::paper::kTextColor);
    paper->addChild(ui_lib::text::create("Description", _getDescription().c_str(), glm::vec2(600.0f, 80.0f),
                                         style, glm::vec2(0.0f, -120.0f), true));
    paper->addChild(ui_lib::text::createLocalized("Select", _getSelectText(), glm::vec2(600.0f, 200.0f),
                                                  style, glm::vec2(0.0f, 91.0f), true));
    paper->addChild(ui_lib::text::create("UsingAmount", "", glm::vec2(600.0f, 200.0f), style,
                                         glm::vec2(0.0f, 188.0f), true));
    paper->addChild(ui_lib::text_area::create(glm::vec2(214.0f, 53.0f), glm::vec2(0.0f, 141.0f)));
    UIElement* count =
        ui_lib::text::create("Count", "", glm::vec2(600.0f, 200.0f), style, glm::vec2(0.0f, 139.0f), true);
    count->setZOrder(5);
    paper->addChild(count);

    // The resource's card with the owned amount laid on it.
    paper->addChild(
        ui_lib::resources::createCard(mResource, _getOwnedAmount(mResource), glm::vec2(0.0f, -8.0f), 0.45f));

    using random_set_popup::fitted;
    UIElement* minus = ui_lib::button::createIconColor5(
        "button_icon_minus", [this] { _changeAmount(-1); }, glm::vec2(-152.0f, 140.0f));
    UIElement* plus = ui_lib::button::createIconColor5(
        "button_icon_plus", [this] { _changeAmount(1); }, glm::vec2(152.0f, 140.0f));
    UIElement* max = ui_lib::button::createSmall(
        "IDS_COMMON_MAX_SHORT", [this] { _changeAmount(999); }, glm::vec2(216.0f, 140.0f));
    UIElement* openButton = ui_lib::button::create(
        mAvailable < 1 ? "ButtonOff" : "ButtonOn", ui_lib::button::Type::Normal,
        ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_OPEN", [this] { _onOpenButton(); },
        glm::vec2(0.0f, 222.0f));
    paper->addChild(fitted(minus, random_set_popup::kCountButtonSize));
    paper->addChild(fitted(plus, random_set_popup::kCountButtonSize));
    paper->addChild(fitted(max, random_set_popup::kMaxButtonSize));
    paper->addChild(fitted(openButton, random_set_popup::kOpenButtonSize));
    if (mAvailable < 1)
        paper->getChild("ButtonOff")->setSaturation(0.0f, true);
    _refreshTexts();
}

void SummonByRandomSetPopup::_changeAmount(int delta) {
    mAmount = std::min(std::max(mAmount + delta, mAvailable > 0 ? 1 : 0), mAvailable);
    _refreshTexts();
}

void SummonByRandomSetPopup::_refreshTexts() {
    UIElement* root = getRoot();
    UIElement* paper = root ? root->getChildByPath("Skin.Paper") : nullptr;
    if (!paper)
        return;
    if (UIElement* count = paper->getChild("Count")) {
        // A text's colour shows from its next render on.
        count->getProp<UIPText>()->setColor(mAmount == 0 ? random_set_popup::kRed
                                                         : ui_lib::paper::kTextColor);
        ui_tools::changeText(count, std::to_string(mAmount).c_str());
    }
    if (UIElement* using_ = paper->getChild("UsingAmount"))
        ui_tools::changeText(using_,
                             ui_tools::localizeWithParams(
                                 "IDS_UNITS_SUMMON_BY_PIECES_AMOUNT",
                                 {summon_ui::param("&cur", std::to_string(mAmount)),
                                  summon_ui::param("&overall", std::to_string(_getOwnedAmount(mResource)))})
                                 .c_str());
}

void SummonByRandomSetPopup::_onOpenButton() {
    if (mAvailable < 1) {
        std::string name = gameAPI::resource::typeToString(mResource);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        InGameNotification::show(ui_tools::localize(("IDS_NOT_ENOUGHT_RESOURCE_TEXT_" + name).c_str()));
        return;
    }
    _open();
}

void SummonByRandomSetPopup::_showRewardAndClose(const Params& reward) {
    PopupPage::show("RewardPopup", reward, nullptr);
    _close();
}

std::function<void(const Page::Params&)> SummonByRandomSetPopup::_resultStep() {
    return [alive = getLivenessToken(), this](const Params& reward) {
        if (alive.expired())
            PopupPage::show("RewardPopup", reward, nullptr);
        else
            _showRewardAndClose(reward);
    };
}
