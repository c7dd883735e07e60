// The premium shop's contracts tab: the common and the super contract, each
// a card with its status, its activation and daily rewards, its length and
// the gold its daily reward adds up to over 30 days. It only shows.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <utility>
#include <vector>

namespace shop::ui {
namespace {

using Contracts = api::ShopInvestments;
using ContractType = Contracts::ContractType;
using gameAPI::resource::Type;

constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kGoldColor = 0xFFFFE950u;
constexpr float kIconStep = 53.0f;
constexpr glm::vec2 kCardSize{280.0f, 410.0f};

struct ContractLook {
    uint32_t tint;
    const char* picture;
    const char* title;
    const char* gold;
    glm::vec2 goldPos;
    bool wreath;
    float x;
};
constexpr ContractLook kLooks[] = {
    {0xFFFFFFFFu,
     "shop_contract_common",
     "IDS_SHOPS_CONTRACTS_COMMON",
     "shop_construct_gold_3",
     {0.0f, 68.0f},
     false,
     -62.5f},
    {0xFFFAD24Au,
     "shop_contract_super",
     "IDS_SHOPS_CONTRACTS_SUPER",
     "shop_construct_gold_4",
     {0.0f, 73.0f},
     true,
     277.5f},
};

ui_lib::text::Info boldText(Font::Size size, uint32_t color, float shadow) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    info.shadow = shadow > 0.0f;
    info.shadowOffset = {0.0f, shadow};
    return info;
}

ui_lib::text::Params param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return {result};
}

std::string amountText(uint64_t amount) {
    return ui_tools::numberToString(static_cast<unsigned long long>(amount), false).data();
}

} // namespace

void ShopByHardPopup::_contractsContent() {
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    if (!content)
        return;
    // Only the contracts the store sells are listed: one the server sent
    // no product for has no store item to name.
    std::vector<std::string> sold;
    if (const Contracts* contracts = Contracts::get())
        for (ContractType type : {ContractType::Simple, ContractType::Super})
            if (!contracts->getItemId(type).empty())
                sold.emplace_back(contracts->getItemId(type).data());
    if (!sold.empty())
        game_analytics::logViewItemList("Contracts", sold);
    _createBackground(content);
    for (ContractType type : {ContractType::Simple, ContractType::Super})
        _contractsCreateItem(type, {kLooks[static_cast<int>(type)].x, _getContentTop()});
}

void ShopByHardPopup::_contractsCreateItem(api::ShopInvestments::ContractType type, glm::vec2 pos) {
    const Contracts* contracts = Contracts::get();
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    if (!contracts || !content)
        return;
    const ContractLook& look = kLooks[static_cast<int>(type) == 0 ? 0 : 1];
    int z = 0;
    UIElement* card = _createCardPanel(static_cast<unsigned>(type), kCardSize, look.tint, z, false);
    card->setPos(pos, true);
    content->addChild(card);
    _addAnimatedItem(card, 0);
    UIElement* root = ui_lib::empty::create("Root", kCardSize, glm::vec2(0.0f));
    root->setZOrder(4);
    card->addChild(root);

    root->addChild(ui_lib::image::create("Picture", look.picture, {0.0f, -187.0f}));
    UIElement* plate = ui_lib::image::create("Status", "shop_contract_status", {0.0f, -155.0f});
    plate->setZOrder(4);
    root->addChild(plate);
    const ui_lib::text::Info statusStyle =
        boldText(Font::Size::S12, contracts->isActive(type) ? 0xFF15DD00u : 0xFFF32C30u, 0.0f);
    if (contracts->isActive(type)) {
        const uint32_t seconds = contracts->getSecondsLeft(type);
        const uint32_t days = seconds / kSecondsPerDay + (seconds % kSecondsPerDay != 0 ? 1 : 0);
        plate->addChild(ui_lib::text::createLocalized("Text", "IDS_SHOPS_CONTRACTS_DAYS_LEFT",
                                                      param("&day", std::to_string(days)), {100.0f, 20.0f},
                                                      statusStyle, {12.0f, -1.0f}, true));
    } else {
        plate->addChild(ui_lib::text::createLocalized("Text", "IDS_SHOPS_CONTRACTS_NOT_ACTIVATED",
                                                      {100.0f, 20.0f}, statusStyle, {12.0f, -1.0f}, true));
    }
    const ui_lib::text::Info white12 = boldText(Font::Size::S12, 0xFFFFFFFFu, 2.0f);
    root->addChild(ui_lib::text::createLocalized("Title", look.title, {260.0f, 30.0f},
                                                 boldText(Font::Size::S20, 0xFFFFFFFFu, 2.0f),
                                                 {0.0f, -123.0f}, true));
    root->addChild(ui_lib::text::createLocalized("ActivationLabel", "IDS_SHOPS_CONTRACTS_REWARD_FOR_ACTIVATE",
                                                 {100.0f, 30.0f}, white12, {-68.0f, -89.0f}, true));
    root->addChild(ui_lib::text::createLocalized("DailyLabel", "IDS_SHOPS_CONTRACTS_REWARD_FOR_DAY",
                                                 {100.0f, 30.0f}, white12, {68.0f, -89.0f}, true));

    auto rewardRow = [this, root](const gameAPI::Reward& reward, float centre, bool daily) {
        const gameAPI::Resources resources = reward.getResources();
        std::vector<std::pair<Type, uint64_t>> amounts;
        for (int kind = 0; kind < static_cast<int>(Type::Num); ++kind)
            if (const uint64_t amount = resources.getAmount(static_cast<Type>(kind)); amount != 0)
                amounts.emplace_back(static_cast<Type>(kind), amount);
        if (amounts.empty())
            return;
        const float first = centre - static_cast<float>(amounts.size() - 1) * kIconStep / 2.0f;
        for (size_t k = 0; k < amounts.size(); ++k) {
            const std::string number = amountText(amounts[k].second);
            const std::string text = daily
                                         ? ui_tools::localizeWithParams("IDS_SHOPS_CONTRACTS_REWARD_PER_DAY",
                                                                        param("&value", number))
                                         : number;
            root->addChild(_contractsRewardIcon(amounts[k].first, text.c_str(),
                                                {first + kIconStep * static_cast<float>(k), -50.0f}));
        }
    };
    rewardRow(contracts->getInstantReward(type), -68.0f, false);
    const gameAPI::Reward& daily = contracts->getDailyReward(type);
    rewardRow(daily, 68.0f, true);

    root->addChild(ui_lib::text::createLocalized(
        "Length", "IDS_SHOPS_CONTRACTS_TOTAL",
        param("&days", std::to_string(contracts->getDuration(type) / kSecondsPerDay)), {260.0f, 30.0f},
        white12, {0.0f, 8.0f}, true));
    if (look.wreath) {
        UIElement* wreath = ui_lib::wreath::create({0.0f, 73.0f}, 0xFFFFD24Au, true, 0xFFFFD24Au, 0.55f);
        wreath->setAlpha(0.3f, true);
        root->addChild(wreath);
    }
    UIElement* gold = ui_lib::image::create("Gold", look.gold, look.goldPos, 0.67f);
    gold->setZOrder(4);
    root->addChild(gold);
    const uint64_t goldTotal = daily.getResources().getAmount(Type::Gold) * 30;
    root->addChild(ui_lib::text::create("GoldTotal", amountText(goldTotal).c_str(), {260.0f, 30.0f},
                                        boldText(Font::Size::S20, kGoldColor, 1.0f), {0.0f, 125.0f}, true));
}

UIElement* ShopByHardPopup::_contractsRewardIcon(gameAPI::resource::Type type, const char* text,
                                                 glm::vec2 pos) {
    UIElement* icon = ui_lib::image::create("Icon", ui_lib::resources::getIconName(type).c_str(), pos, 0.5f);
    icon->addChild(ui_lib::text::create(
        "Text", text, {150.0f, 25.0f},
        boldText(Font::Size::S15, type == Type::Gold ? kGoldColor : 0xFFFFFFFFu, 0.0f), {0.0f, 32.0f}, true));
    return icon;
}

} // namespace shop::ui
