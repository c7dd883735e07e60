#include "sources/Features/Battle/UI/QOR/QORBattleCommandersUI.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

using Align = UIElement::Align;

constexpr uint32_t kPanelColour = 0xFF0A212Au;
constexpr float kPanelLift = 180.0f;
constexpr int kRowZ = 7;

UIElement* band(const char* name, float alpha, const glm::vec2& size) {
    UIElement* image = ui_lib::image::create(name, "_white_4x4_", glm::vec2(0.0f));
    image->getProp<UIPImage>()->setColor(kPanelColour);
    image->setAlpha(alpha, false);
    image->setZOrder(-3);
    image->setSize(size);
    return image;
}

} // namespace

const KRUBattleCommandersUI::CardLook QORBattleCommandersUI::kQORLook = {
    {100.455f, 143.56f}, {97.74f, 139.68f}, 0.36f, 0.28f};

QORBattleCommandersUI::QORBattleCommandersUI(BasePage* page) : KRUBattleCommandersUI(page, kQORLook) {}

void QORBattleCommandersUI::createBattleHUD(const gameAPI::Squad* squad) {
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (!battlefield || !battlefield->hasCommanders(Team::Left))
        return;
    KRUBattleCommandersUI::createBattleHUD(squad);
}

UIElement* QORBattleCommandersUI::_createPanel(UIElement* content) {
    const float y = lib::getBottomInset() + kPanelLift;
    UIElement* row = ui_lib::empty::create("CommandersUI", glm::vec2(10.0f), glm::vec2(237.0f, y));
    row->setAlignAndAnchor(Align::BottomCenter, Align::TopCenter);
    row->setZOrder(kRowZ);
    content->addChild(row);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);

    UIElement* background = band("CommandersUIBackground", 0.2f, {425.0f, 275.0f});
    background->setAlignAndAnchor(Align::BottomCenter, Align::TopLeft);
    background->setPos({13.0f, y});
    content->addChild(background);
    UIElement* line = band("BackgroundLine", 0.4f, {425.0f, 22.0f});
    line->setAlignAndAnchor(Align::TopCenter, Align::BottomCenter);
    background->addChild(line);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S14;
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    line->addChild(ui_lib::text::createLocalized("IDS_UNITS_SUMMON_TAB_COMMANDERS", {800.0f, -1.0f}, style,
                                                 glm::vec2(0.0f), true));
    return row;
}

void QORBattleCommandersUI::_onOrderRefused() {
    InGameNotification::show(ui_tools::localize("IDS_BATTLE_NOTIFICATION_NO_SUITABLE_TARGETS"));
}

} // namespace battle::ui
