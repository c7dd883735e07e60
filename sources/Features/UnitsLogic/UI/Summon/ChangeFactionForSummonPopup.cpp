#include "sources/Features/UnitsLogic/UI/Summon/ChangeFactionForSummonPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace units_logic::ui {
namespace {

using Faction = gameAPI::Unit::Faction;

constexpr unsigned short kFactionChangedEvent = 182;
constexpr uint32_t kCurrentTint = 0xff63ff5bu;
constexpr uint32_t kOtherTint = 0xffffd24au;

// The cards' names, prices and countdown stand on their light text areas,
// and the confirm dialog's lines on its paper: all in the paper's ink.
ui_lib::text::Info textStyle() {
    return ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, ui_lib::paper::kTextColor);
}

std::string timeLeftText() {
    const api::UnitSummonLogic* logic = api::getUnitSummonLogic();
    return ui_tools::timeToShortString(logic ? logic->getChangeFactionTimeLeft() : 0, false).data();
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return UIPLocalizable::FormatParam{tag, std::move(value), nullptr, false};
}

} // namespace

void ChangeFactionForSummonPopup::_onShow() {
    regEvent(kFactionChangedEvent, [this](void*) { closeImmediately(); });
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(896.0f, 573.0f), false);
    paper->addChild(ui_lib::header::create(getRoot()->getChild("Skin"), "IDS_UNITS_SUMMON_CHANGE_FACTION_TITLE"));
    paper->addChild(ui_lib::empty::create("Items", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f)));
    ui_tools::clearParents();
    const auto& factions = gameAPI::Unit::getSummonFactions();
    const float n = static_cast<float>(factions.size());
    for (size_t i = 0; i < factions.size(); ++i)
        _createItem(factions[i], glm::vec2(-(n - 1.0f) * 100.0f + static_cast<float>(i) * 200.0f, 36.0f));
}

void ChangeFactionForSummonPopup::_createItem(Faction faction, const glm::vec2& pos) {
    UIElement* items = getRoot() ? getRoot()->getChildByPath("Skin.Paper.Items") : nullptr;
    api::UnitSummonLogic* logic = api::getUnitSummonLogic();
    if (!items || !logic)
        return;
    const bool current = faction == logic->getCurrentFaction();
    const std::string name = localization_tool::getLocalizedName(faction, 0);
    UIElement* card = ui_lib::text_area::create(gameAPI::Unit::factionToString(faction), glm::vec2(192.0f, 311.0f), pos);
    items->addChild(card);

    UIElement* gradient = ui_lib::image::create("Gradient", "gradient", glm::vec2(0.0f, -3.0f));
    gradient->getProp<UIPImage>()->setColor(current ? kCurrentTint : kOtherTint);
    gradient->setAlpha(0.6f, true);
    card->addChild(gradient);
    UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f, -40.0f), 0.55f);
    if (!current)
        wreath->setSaturation(0.0f, true);
    card->addChild(wreath);
    const std::string badgeName = std::string("badge_") + gameAPI::Unit::factionToString(faction);
    UIElement* badge = ui_lib::image::create("Badge", badgeName.c_str(), glm::vec2(0.0f, -40.0f));
    badge->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(name.c_str(), "", {}), 3, glm::vec2(0.0f),
                                          glm::vec2(0.0f));
    card->addChild(badge);
    card->addChild(ui_lib::text::create("Name", name.c_str(), glm::vec2(170.0f, 27.0f), textStyle(),
                                        glm::vec2(0.0f, -130.0f), true));

    UIElement* row = ui_lib::empty::create("Row", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f, 125.0f));
    row->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    row->getProp<UIPLayout>()->setFitToContent(true);
    card->addChild(row);
    if (current) {
        row->addChild(ui_lib::image::create("Icon", "icon_time", glm::vec2(0.0f)));
        row->addChild(ui_lib::empty::create(glm::vec2(3.0f), glm::vec2(0.0f)));
        UIElement* time = ui_lib::text::create("Time", timeLeftText().c_str(), glm::vec2(120.0f, 30.0f),
                                               textStyle(), glm::vec2(0.0f), true);
        row->addChild(time);
        const std::weak_ptr<const int> alive = getLivenessToken();
        Timer::addOwned(mTimers, VantorTimer::create(
                                     [alive, time] {
                                         if (!alive.expired())
                                             ui_tools::changeText(time, timeLeftText().c_str());
                                     },
                                     true, "ChangeFactionCountdown", 1.0f));
        UIElement* active = ui_lib::button::create(
            "Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color4, "IDS_COMMON_ACTIVE",
            [] { InGameNotification::show(ui_tools::localize("IDS_UNITS_SUMMON_CHANGE_FACTION_CURRENT_FACTION")); },
            glm::vec2(0.0f, 230.0f));
        active->scaleToSize(active->getSize() * 0.95f, true);
        card->addChild(active);
        return;
    }
    const gameAPI::Resources price = api::UnitSummonLogic::getChangeFactionPrice();
    if (price.size() > 0) {
        row->addChild(ui_lib::image::create("Icon", ui_lib::resources::getIconName(price.at(0).type).c_str(),
                                            glm::vec2(0.0f), 0.5f));
        row->addChild(ui_lib::empty::create(glm::vec2(6.0f), glm::vec2(0.0f)));
        row->addChild(ui_lib::text::create("Price", std::to_string(price.at(0).amount).c_str(),
                                           glm::vec2(120.0f, 30.0f), textStyle(), glm::vec2(0.0f), true));
    }
    UIElement* change =
        ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                               "IDS_COMMON_BUTTON_CHANGE", [this, faction] { _onChange(faction); },
                               glm::vec2(0.0f, 228.0f));
    change->scaleToSize(change->getSize() * 0.9f, true);
    card->addChild(change);
}

void ChangeFactionForSummonPopup::_onChange(Faction faction) {
    api::UnitSummonLogic* logic = api::getUnitSummonLogic();
    if (!logic)
        return;
    const gameAPI::Resources price = api::UnitSummonLogic::getChangeFactionPrice();
    if (!logic->canChangeFactionalSummonCurrentFaction(faction)) {
        resource_tool::showNotEnoughtWarning(price);
        return;
    }
    const std::string amount = price.size() > 0 ? std::to_string(price.at(0).amount) : "0";
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(500.0f, 120.0f), glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized(
        "Text1", "IDS_UNITS_SUMMON_CHANGE_FACTION_CONFIRM_TEXT_1",
        {param("&country", localization_tool::getLocalizedName(faction, 0))}, glm::vec2(480.0f, -1.0f),
        textStyle(), glm::vec2(0.0f, -25.0f), true));
    content->addChild(ui_lib::text::createLocalized("Text2", "IDS_UNITS_SUMMON_CHANGE_FACTION_CONFIRM_TEXT_2",
                                                    {param("&gold", amount)}, glm::vec2(480.0f, -1.0f),
                                                    textStyle(), glm::vec2(0.0f, 25.0f), true));
    YesNoDialog::DialogButton confirm(0, "IDS_COMMON_BUTTON_CONFIRM", [faction] {
        // The price may have become uncovered while the dialog was open.
        api::UnitSummonLogic* summon = api::getUnitSummonLogic();
        if (summon && summon->canChangeFactionalSummonCurrentFaction(faction))
            summon->changeFactionalSummonCurrentFaction(faction);
        return YesNoDialog::CloseAnimated;
    });
    YesNoDialog::PopupParam dialog(3, "IDS_UNITS_SUMMON_CHANGE_FACTION_CONFIRM_TITLE", content, &confirm, 1, false,
                                   false);
    // The dialog copies what it shows while it opens.
    YesNoDialog::PopupParam* pointer = &dialog;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace units_logic::ui
