#include "sources/Features/Battle/UI/VYX/VYXBattleHint.h"

#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace battle::ui {

namespace {

constexpr unsigned kHints = 3;
constexpr unsigned kTopLeft = 0;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kTopRight = 2;
constexpr unsigned kCentre = 4;
constexpr unsigned kBottomLeft = 6;

ui_lib::text::Info hintTextStyle(uint32_t colour) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = colour;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

// A text on the picture, placed by its centre from the picture's top left.
void addPictureText(const std::string& text, const glm::vec2& area, const glm::vec2& pos, uint32_t colour) {
    UIElement* label = ui_lib::text::create("Text", text.c_str(), area, hintTextStyle(colour), pos, true);
    label->setAlign(kTopLeft);
    label->setAnchor(kCentre);
    ui_tools::placeInParent(label);
}

} // namespace

bool VYXBattleHint::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned>())
        return false;
    mHintIndex = params.getValue<unsigned>();
    if (mHintIndex < kHints)
        return true;
    _tolmar_log_assert(__FILE__, __LINE__, "mHintIndex >= 0 && mHintIndex < 3", nullptr);
    return false;
}

void VYXBattleHint::_onShow() {
    const unsigned n = mHintIndex + 1;
    api::vyx_current_battle_context::incBattleHintIndex();
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    _createScreenBtn(true, nullptr);

    UIElement* content =
        ui_tools::placeInParent(ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f)));
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    ui_tools::pushParent(content);

    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _close(); },
        {34.0f, 32.0f}, false);
    close->setAlign(kTopRight);
    ui_tools::placeInParent(close);

    UIElement* band = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 1.0f);
    band->setAlpha(0.5f, false);
    band->setAlignAndAnchor(kTopLeft, kTopLeft);
    UIElement* root = getRoot();
    band->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* line) {
            line->setSize({root->getSize().x - 80.0f, 40.0f});
        },
        true);
    ui_tools::placeInParent(band);

    ui_lib::text::Info titleStyle;
    titleStyle.font = Font::Name::PobedaBold;
    titleStyle.size = Font::Size::S30;
    titleStyle.color = 0xFFEEDCB9u;
    UIElement* title = ui_lib::text::createLocalized("Title", "IDS_BATTLE_VYX_HINT_TITLE",
                                                     {{"&value", std::to_string(n), nullptr}},
                                                     {800.0f, -1.0f}, titleStyle, {0.0f, 36.0f}, true);
    title->setZOrder(4);
    title->setAlign(kTopCentre);
    ui_tools::placeInParent(title);

    UIElement* man = ui_lib::image::create("Man", "tutorial_girl", {0.0f, 0.0f});
    man->setZOrder(3);
    man->setAlignAndAnchor(kBottomLeft, kBottomLeft);
    ui_tools::placeInParent(man);

    UIElement* fade =
        ui_lib::glow::create("FadeVer", {1600.0f, 1600.0f}, {-740.0f, -538.0f}, 0xFF84BAC2u, 0.5f);
    fade->setZOrder(1);
    fade->setAlignAndAnchor(kTopLeft, kTopLeft);
    ui_tools::placeInParent(fade);

    UIElement* picture = ui_lib::image::create("Image", String("hint_%u", n).data(), {260.0f, 35.0f});
    picture->setZOrder(2);
    picture->setAlignAndAnchor(kBottomLeft, kBottomLeft);
    ui_tools::placeInParent(picture);
    ui_tools::pushParent(picture);
    addPictureText(ui_tools::localize(String("IDS_BATTLE_VYX_HINT_%u_1", n).data()), {460.0f, -2.0f},
                   {383.0f, 60.0f}, 0xFFFFFFFFu);
    addPictureText(ui_tools::localize(String("IDS_BATTLE_VYX_HINT_%u_2", n).data()), {460.0f, -2.0f},
                   {383.0f, 440.0f}, 0xFFFFFFFFu);
    if (n == kHints) {
        constexpr uint32_t kYellow = 0xFFFDF003u;
        addPictureText(ui_tools::localize("IDS_GAIN_PURE_DAMAGE_TITLE"), {800.0f, -1.0f}, {210.0f, 228.0f},
                       kYellow);
        addPictureText(ui_tools::localize("IDS_COMMON_ABILITY_REPAIR"), {800.0f, -1.0f}, {555.0f, 228.0f},
                       kYellow);
    }
    ui_tools::popParent();
    ui_tools::popParent();
}

void registerVYXBattleHint() {
    static PopupCreator<VYXBattleHint> vYXBattleHint{VYXBattleHint::getPageName(), {0, 0}};
}

} // namespace battle::ui
