#include "sources/Features/UnitsLogic/IRI/iri_lib.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Packs/Pack.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace iri::lib {
namespace {

using gameAPI::Unit;

constexpr int kLastSuffixedLanguage = 17;
constexpr float kCardScale = 0.6f;
constexpr glm::vec2 kMedalCardOffset{0.0f, -46.0f};
constexpr glm::vec2 kRewardButtonPos{45.0f, 35.0f};
constexpr float kRewardMarkerScale = 0.4f;
constexpr glm::vec2 kFactsPos{248.0f, 20.0f};
constexpr float kFactsMargin = 318.0f;
constexpr float kParagraphX = 30.0f;
constexpr float kParagraphMargin = 60.0f;
constexpr float kCaptionMargin = 100.0f;
constexpr float kCardGap = 60.0f;
constexpr float kEmptyLineGap = 15.0f;
constexpr float kParagraphGap = 20.0f;
constexpr float kImageGap = 5.0f;
constexpr unsigned kLaidOutItems = 5;
constexpr uint32_t kTextColor = 0xFF3A2E22u;

// Journal marker possibilities of the kinds.
constexpr uint32_t kUnitsJournalPossibility = 61;
constexpr uint32_t kCommandersJournalPossibility = 63;
constexpr uint32_t kMedalsJournalPossibility = 65;
constexpr uint32_t kScientistsJournalPossibility = 67;

struct Fact {
    const char* label;
    const char* suffix;
};
using Facts = SimpleArray<Fact, 10>;

Facts makeFacts(std::initializer_list<Fact> rows) {
    Facts facts;
    for (const Fact& row : rows)
        facts.add(row);
    return facts;
}

// By unit type: infantry, tank, artillery.
const Facts kUnitFacts[] = {
    makeFacts({{"", "_NAME"},
               {"IDS_IRI_INFANTRY_CONSTRUCTOR", "_CONSTRUCTOR"},
               {"IDS_IRI_INFANTRY_DATES", "_YEARS"},
               {"IDS_IRI_INFANTRY_COUNT", "_COUNT"},
               {"IDS_IRI_INFANTRY_WEIGHT", "_WEIGHT"},
               {"IDS_IRI_INFANTRY_FIRE_RATE", "_FIRE_RATE"},
               {"IDS_IRI_INFANTRY_RANGE", "_RANGE"}}),
    makeFacts({{"", "_NAME"},
               {"IDS_IRI_TANK_WEIGHT", "_WEIGHT"},
               {"IDS_IRI_TANK_CREW", "_CREW"},
               {"IDS_IRI_TANK_WEAPON", "_WEAPON"},
               {"IDS_IRI_TANK_ARMOR", "_ARMOR"},
               {"IDS_IRI_TANK_SPEED", "_SPEED"},
               {"IDS_IRI_TANK_RANGE", "_RANGE"},
               {"IDS_IRI_TANK_YEARS", "_YEARS"},
               {"IDS_IRI_TANK_COUNT", "_COUNT"}}),
    makeFacts({{"", "_NAME"},
               {"IDS_IRI_ARTILLERY_WEIGHT", "_WEIGHT"},
               {"IDS_IRI_ARTILLERY_CREW", "_CREW"},
               {"IDS_IRI_ARTILLERY_RANGE", "_RANGE"},
               {"IDS_IRI_ARTILLERY_FIRING_ANGLE", "_FIRING_ANGLE"},
               {"IDS_IRI_ARTILLERY_ARMOR_PIERCING", "_ARMOR_PIERCING"},
               {"IDS_IRI_ARTILLERY_AMMUNITION", "_AMMUNITION"},
               {"IDS_IRI_ARTILLERY_ADOPTED", "_YEARS"},
               {"IDS_IRI_ARTILLERY_COUNT", "_COUNT"}}),
};
const Facts kMedalFacts = makeFacts({{"IDS_IRI_MEDAL_DATE", "_DATE"}, {"IDS_IRI_MEDAL_TO_WHOM", "_TO_WHOM"}});
const Facts kCommanderFacts = makeFacts({{"", "_NAME"},
                                         {"IDS_IRI_COMMANDER_ARMY_TYPE", "_ARMY_TYPE"},
                                         {"IDS_IRI_COMMANDER_RANK", "_RANK"},
                                         {"IDS_IRI_COMMANDER_BATTLES", "_BATTLES"}});
const Facts kScientistFacts = makeFacts({{"", "_NAME_YEARS"},
                                         {"IDS_IRI_SCIENTIST_ACHIEVEMENTS", "_ACHIEVEMENTS"},
                                         {"IDS_IRI_SCIENTIST_INVENTION", "_INVENTION"}});
const SimpleArray<const char*, 4> kMedalParagraphs = [] {
    SimpleArray<const char*, 4> suffixes;
    for (const char* suffix : {"_INFO", "_PERSONS_1", "_PERSONS_2"})
        suffixes.add(suffix);
    return suffixes;
}();

ImageOpener& imageOpener() {
    static ImageOpener opener;
    return opener;
}

std::string toUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string toLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The pack's table `base` in the player's language, else in English; false
// (table empty) without the pack or a readable table.
bool loadTable(const char* packName, const std::string& base, localization::StringTable& table) {
    PacksManager* packs = PacksManager::find();
    const String pack_(packName);
    Pack* pack = packs && packs->hasPack(pack_) ? packs->getPack(pack_) : nullptr;
    if (!pack)
        return false;
    String name((base + "_lng").c_str());
    const int language = localization::getLanguage();
    if (language >= 0 && language <= kLastSuffixedLanguage)
        name.replace("_lng", localization::getLanguageSuffix(language));
    if (!pack->hasAsset(name))
        name = String((base + "_eng").c_str());
    unsigned size = 0;
    std::unique_ptr<void, void (*)(void*)> data(pack->loadAsset(name, &size), tolmar_free);
    return data && localization::parseStrings(static_cast<const char*>(data.get()), size, table, true);
}

std::string textOf(const localization::StringTable& table, const std::string& key) {
    const char* text = localization::findString(table, key.c_str());
    return text ? std::string(text) : std::string();
}

// One subject's kind: where its texts live and what it shows.
struct Kind {
    std::string pack;
    std::string table;
    const Facts& facts;
    std::vector<std::string> paragraphSuffixes;
    // Added after the others, and only when the table has it.
    const char* optionalParagraph;
    unsigned imageCount;
};

void removeParts(UIElement* card, std::initializer_list<const char*> parts) {
    if (!card)
        return;
    for (const char* part : parts)
        if (UIElement* child = card->findChild(part))
            child->destroy();
}

void fillTexts(Info& info, const Kind& kind, const std::string& key) {
    localization::StringTable table;
    if (!loadTable(kind.pack.c_str(), kind.table, table))
        return;
    const std::string prefix = toUpper(key);
    for (const Fact& fact : kind.facts) {
        const char* value = localization::findString(table, (prefix + fact.suffix).c_str());
        const std::string shown = value ? value : "ERROR";
        if (localization::hasString(fact.label))
            info.facts +=
                std::string("<fnt:Tahoma-Bold>") + ui_tools::localize(fact.label) + "</fnt>: " + shown;
        else
            info.facts += "<fnt:Tahoma-Bold>" + shown + "</fnt>\n";
        info.facts += "\n";
    }
    for (const std::string& suffix : kind.paragraphSuffixes)
        info.texts.push_back(textOf(table, prefix + suffix));
    if (kind.optionalParagraph && localization::hasString(table, (prefix + kind.optionalParagraph).c_str()))
        info.texts.push_back(textOf(table, prefix + kind.optionalParagraph));
    const std::string imagePrefix = toLower(key) + "_image_";
    for (unsigned n = 1; n <= kind.imageCount; ++n) {
        info.imageTexts.push_back(textOf(table, prefix + "_IMAGE_TEXT_" + std::to_string(n)));
        info.images.push_back(imagePrefix + std::to_string(n));
    }
}

// The reward of a journal entry opened and not collected: collects it once
// and shows what it paid.
template <class Journal, class Subject>
void setReward(Info& info, Journal* journal, Subject subject, uint32_t possibility) {
    if (!journal || !journal->isOpened(subject) || journal->isCollected(subject))
        return;
    info.onReward = [journal, subject] {
        if (journal->isCollected(subject))
            return;
        journal->collectReward(subject);
        const gameAPI::Reward& reward = journal->getReward();
        if (!reward.isEmpty())
            ui_lib::pages::showPopup("RewardPopup", UniParam<1024u>(reward));
    };
    info.possibility = possibility;
    info.possibilityId = static_cast<uint32_t>(subject);
}

std::vector<std::string> textParagraphs() {
    return {"_TEXT_1", "_TEXT_2"};
}

// Gameplay kinds that read the texts of another type.
Unit::Type textsType(Unit::Name name) {
    switch (name) {
    case Unit::Name::BmwR75:
    case Unit::Name::RenaultChenillette:
    case Unit::Name::Wyllis:
        return Unit::Type::Tank;
    case Unit::Name::M10:
        return Unit::Type::Artillery;
    default:
        return Unit::getTypeByName(name);
    }
}

ui_lib::text::Info textStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S17;
    style.color = kTextColor;
    return style;
}

UIElement* addText(UIElement* parent, const char* name, const std::string& text, float width,
                   const glm::vec2& pos, unsigned align) {
    UIElement* elem =
        ui_lib::text::create(name, text.c_str(), glm::vec2(width, 0.0f), textStyle(), pos, false);
    ui_tools::setAlign(elem, align);
    ui_tools::setAnchor(elem, align);
    parent->addChild(elem);
    return elem;
}

std::string captionOf(const Info& info, size_t i) {
    return i < info.imageTexts.size() ? info.imageTexts[i] : std::string();
}

void openImage(const std::string& image, const std::string& caption) {
    if (imageOpener())
        imageOpener()(image, caption);
}

void addRewardButton(UIElement* content, const Info& info) {
    UIElement* button = ui_lib::button::createIcon("RewardBtn", ui_lib::button::Color::Color5,
                                                   "button_icon_reward", nullptr, kRewardButtonPos, false);
    ui_tools::setAlign(button, UIElement::Align::TopRight);
    ui_tools::setAnchor(button, UIElement::Align::TopRight);
    std::function<void()> onReward = info.onReward;
    button->getProp<UIPButton>()->setClickCallback([button, onReward] {
        button->setVisible(false);
        onReward();
    });
    button->addChild(UIPNotification::createForPossibility(info.possibility, int(info.possibilityId),
                                                           glm::vec2(0.0f), kRewardMarkerScale));
    content->addChild(button);
}

// Paragraph i's lines from y on; gives the y after it.
float addParagraph(UIElement* content, const std::string& paragraph, float width, float y) {
    size_t begin = 0;
    while (begin <= paragraph.size()) {
        const size_t end = paragraph.find("\r\n", begin);
        const std::string line =
            paragraph.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (line.empty())
            y += kEmptyLineGap;
        else
            y += addText(content, "Text", line, width - kParagraphMargin, glm::vec2(kParagraphX, y),
                         UIElement::Align::TopLeft)
                     ->getSize()
                     .y;
        if (end == std::string::npos)
            break;
        begin = end + 2;
    }
    return y + kParagraphGap;
}

float addImage(UIElement* content, const Info& info, size_t i, float width, float y) {
    UIElement* image = ui_lib::image::create("Image", info.images[i].c_str(), glm::vec2(0.0f, y));
    ui_tools::setAlign(image, UIElement::Align::TopCenter);
    ui_tools::setAnchor(image, UIElement::Align::TopCenter);
    const glm::vec2 size = image->getSize();
    if (size.x > 0.0f && size.y > 0.0f) {
        const float scale = std::min({kMaxImageSize.x / size.x, kMaxImageSize.y / size.y, 1.0f});
        image->setSize(size * scale);
    }
    image->getProp<UIPButton>()->setClickCallback(
        [name = info.images[i], caption = captionOf(info, i)] { openImage(name, caption); });
    content->addChild(image);
    y += image->getSize().y + kImageGap;
    if (const std::string caption = captionOf(info, i); !caption.empty())
        y += addText(content, "Caption", caption, width - kCaptionMargin, glm::vec2(0.0f, y),
                     UIElement::Align::TopCenter)
                 ->getSize()
                 .y +
             kImageGap;
    return y + kImageGap;
}

} // namespace

Info createInfo(Unit::Name name) {
    Info info;
    if (!VANTOR_CHECK_ENUM(Unit::Name, name, Unit::Name::Num))
        return info;
    info.card = units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(name, true), false, kCardScale,
                                           glm::vec2(0.0f));
    removeParts(info.card, {"Type"});
    setReward(info, units_logic::api::getUnitsJournal(), name, kUnitsJournalPossibility);
    const Unit::Type type = textsType(name);
    const std::string typeName = Unit::typeToString(type);
    const Kind kind{"iri_" + typeName, typeName, kUnitFacts[static_cast<int>(type)],
                    textParagraphs(),  nullptr,  3};
    fillTexts(info, kind, Unit::nameToString(name));
    return info;
}

Info createInfo(gameAPI::Medal::Type type) {
    using gameAPI::Medal;
    Info info;
    if (!VANTOR_CHECK_ENUM(Medal::Type, type, Medal::Type::Num))
        return info;
    const Medal::Tier tier = Medal::getMaxExistingTier();
    const medal_logic::ui::lib::MedalInfo medal(type, tier, Medal::getFaction(type),
                                                Medal::getMaxGrade(tier));
    info.card = medal_logic::ui::lib::card(medal, false, false, glm::vec2(0.0f), 1, kCardScale);
    info.cardOffset = kMedalCardOffset;
    removeParts(info.card, {"Class", "Type"});
    setReward(info, medal_logic::api::getMedalJournal(), type, kMedalsJournalPossibility);
    const Kind kind{"iri_medal", "medal",
                    kMedalFacts, std::vector<std::string>(kMedalParagraphs.begin(), kMedalParagraphs.end()),
                    nullptr,     3};
    fillTexts(info, kind, Medal::typeToString(type));
    return info;
}

Info createInfo(gameAPI::Commander::Name name) {
    using gameAPI::Commander;
    Info info;
    if (!VANTOR_CHECK_ENUM(Commander::Name, name, Commander::Name::Num))
        return info;
    using commanders_logic::ui::lib::CommanderInfo;
    info.card =
        commanders_logic::ui::lib::_card(CommanderInfo(name, commanders_logic::ui::lib::KindTier::Highest),
                                         false, glm::vec2(0.0f), kCardScale);
    removeParts(info.card, {"Type", "OrderCard"});
    setReward(info, commanders_logic::api::getCommandersJournal(), name, kCommandersJournalPossibility);
    const Kind kind{"iri_commander", "commander", kCommanderFacts, textParagraphs(), "_MEDALS", 2};
    fillTexts(info, kind, Commander::nameToString(name));
    return info;
}

Info createInfo(gameAPI::Scientist::Name name) {
    using gameAPI::Scientist;
    Info info;
    if (!VANTOR_CHECK_ENUM(Scientist::Name, name, Scientist::Name::Num))
        return info;
    info.card = scientists_logic::ui::lib::card(name, glm::vec2(0.0f), kCardScale);
    setReward(info, scientists_logic::api::getScientistsJournal(), name, kScientistsJournalPossibility);
    const Kind kind{"iri_scientists", "scientists", kScientistFacts, textParagraphs(), nullptr, 3};
    fillTexts(info, kind, Scientist::nameToString(name));
    return info;
}

UIElement* createContent(const Info& info, float width) {
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(width, 100.0f), glm::vec2(0.0f));
    ui_tools::setAlign(content, UIElement::Align::TopCenter);
    ui_tools::setAnchor(content, UIElement::Align::TopCenter);
    float cardHeight = 0.0f;
    if (info.card && !info.card->getParent()) {
        ui_tools::setAlign(info.card, UIElement::Align::TopLeft);
        info.card->setPos(kCardPos + info.cardOffset, true);
        content->addChild(info.card);
        cardHeight = info.card->getSize().y;
    }
    if (info.onReward)
        addRewardButton(content, info);
    float factsHeight = 0.0f;
    if (!info.facts.empty())
        factsHeight =
            addText(content, "Facts", info.facts, width - kFactsMargin, kFactsPos, UIElement::Align::TopLeft)
                ->getSize()
                .y;
    float y = std::max(cardHeight, factsHeight) + kCardGap;
    for (size_t i = 0; i < kLaidOutItems; ++i) {
        if (i < info.texts.size() && !info.texts[i].empty())
            y = addParagraph(content, info.texts[i], width, y);
        if (i < info.images.size() && !info.images[i].empty())
            y = addImage(content, info, i, width, y);
    }
    content->setSize(glm::vec2(width, std::max(y, kMinContentHeight)));
    return content;
}

std::string getSlidesText(const std::string& name, unsigned number, bool date) {
    localization::StringTable table;
    if (!loadTable("iri_slides", "strings", table))
        return std::string();
    const std::string key = toUpper(name) + (date ? std::string("_DATE") : "_TEXT_" + std::to_string(number));
    return textOf(table, key);
}

void setImageOpener(ImageOpener opener) {
    imageOpener() = std::move(opener);
}

namespace testing {

bool tapImage(const Info& info, size_t i) {
    if (i >= info.images.size())
        return false;
    openImage(info.images[i], captionOf(info, i));
    return true;
}

} // namespace testing

} // namespace iri::lib
