// The historical reference library over downloaded "iri_" packs: the table
// of the player's language or English, the kinds that read another type's
// texts, the fact sheet's title and missing values, and the content's layout
// of paragraphs, images and its least height.
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"

#include "TolmarEngine/native/common/localization.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/content_packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace iri_lib_test {
namespace {

using game_test::own;
using gameAPI::Unit;

constexpr int kGerman = 2;
const std::string kBold = "<fnt:Tahoma-Bold>";

class ReferenceLibrary : public game_test::CardTest {
protected:
    void SetUp() override {
        // German is offered only where the server settings force it.
        gs_test::forcedLanguage() = kGerman;
        CardTest::SetUp();
        PacksManager::init();
        for (const char* pack : {"iri_tank", "iri_artillery", "iri_medal"})
            ASSERT_NO_FATAL_FAILURE(game_test::installContentPack(pack));
        ASSERT_TRUE(Material::loadAtlas("iri", "packs/features/iri", file::stData));
    }
    void TearDown() override {
        if (app::getInitCount() > 0)
            Material::unloadAtlas("iri");
        PacksManager::shutdown();
        CardTest::TearDown();
    }

    static iri::lib::Info infoOf(Unit::Name name, int language) {
        EXPECT_TRUE(localization::setLanguage(language, false));
        iri::lib::Info info = iri::lib::createInfo(name);
        game_test::own(info.card);
        info.card = nullptr;
        return info;
    }
    static std::vector<const UIElement*> children(const UIElement* content, const char* name) {
        std::vector<const UIElement*> found;
        for (const UIElement* child = content->getFirstChild(); child; child = child->getNext())
            if (child->getName() == name)
                found.push_back(child);
        return found;
    }
};

TEST_F(ReferenceLibrary, TablesFollowThePlayersLanguageWithEnglishBehind) {
    struct Case {
        Unit::Name name;
        int language;
        const char* title;
    };
    const Case cases[] = {
        {Unit::Name::T34, kGerman, "T-34 (Panzer)"},
        {Unit::Name::T34, localization::kEnglish, "T-34"},
        // The artillery pack has no German table.
        {Unit::Name::BisonIi, kGerman, "Bison II"},
    };
    for (const Case& c : cases) {
        const iri::lib::Info info = infoOf(c.name, c.language);
        EXPECT_EQ(info.facts.substr(0, info.facts.find('\n') + 2), kBold + c.title + "</fnt>\n\n")
            << Unit::nameToString(c.name) << " " << c.language;
    }
}

TEST_F(ReferenceLibrary, KindsReadTheirTypesTextsWithTheFactsAndErrorsForMissingValues) {
    // The bundle has no card art of this kind.
    test_support::logs().expectLog(test_support::checkReport("material && \"Fail to get material\""));
    const iri::lib::Info jeep = infoOf(Unit::Name::Wyllis, localization::kEnglish);
    // An infantry kind, told with the tank facts from the tank pack.
    const std::string expected = kBold + "Light utility car</fnt>\n\n" + kBold + "Weight</fnt>: 1.1 t\n" +
                                 kBold + "Crew</fnt>: ERROR\n" + kBold + "Armament</fnt>: ERROR\n" + kBold +
                                 "Armour</fnt>: ERROR\n" + kBold + "Speed</fnt>: ERROR\n" + kBold +
                                 "Range</fnt>: ERROR\n" + kBold + "Years</fnt>: ERROR\n" + kBold +
                                 "Produced</fnt>: ERROR\n";
    EXPECT_EQ(jeep.facts, expected);
    EXPECT_EQ(jeep.texts, (std::vector<std::string>{"A four-wheel drive car.", ""}));
    EXPECT_EQ(jeep.images, (std::vector<std::string>{"wyllis_image_1", "wyllis_image_2", "wyllis_image_3"}));
    EXPECT_EQ(jeep.imageTexts, (std::vector<std::string>{"", "", ""}));
}

TEST_F(ReferenceLibrary, AMedalsRecordHoldsItsFactsParagraphsAndCaptions) {
    ASSERT_TRUE(localization::setLanguage(localization::kEnglish, false));
    iri::lib::Info info = iri::lib::createInfo(gameAPI::Medal::Type(0));
    game_test::own(info.card);
    info.card = nullptr;
    EXPECT_NE(info.facts.find("</fnt>: 1942\n"), std::string::npos) << info.facts;
    EXPECT_NE(info.facts.find("</fnt>: Gun crews\n"), std::string::npos) << info.facts;
    EXPECT_EQ(info.texts, (std::vector<std::string>{"An order for steadfast batteries.",
                                                    "Awarded to the crews of the line.", ""}));
    EXPECT_EQ(info.images, (std::vector<std::string>{"arta_orden_def_1_image_1", "arta_orden_def_1_image_2",
                                                     "arta_orden_def_1_image_3"}));
    EXPECT_EQ(info.imageTexts, (std::vector<std::string>{"The order", "", ""}));
}

TEST_F(ReferenceLibrary, TheCardComesWithoutItsTypeAndTheContentAdoptsIt) {
    EXPECT_TRUE(localization::setLanguage(localization::kEnglish, false));
    iri::lib::Info info = iri::lib::createInfo(Unit::Name::T34);
    ASSERT_NE(info.card, nullptr);
    EXPECT_EQ(info.card->findChild("Type"), nullptr);
    const auto content = own(iri::lib::createContent(info, 600.0f));
    EXPECT_EQ(info.card->getParent(), content.get());
    EXPECT_EQ(info.card->getPos(), iri::lib::kCardPos);
    // A second content leaves the card where it is.
    const auto second = own(iri::lib::createContent(info, 600.0f));
    EXPECT_EQ(info.card->getParent(), content.get());
}

TEST_F(ReferenceLibrary, ParagraphLinesAndImagesStackDownTheContent) {
    const iri::lib::Info info = infoOf(Unit::Name::T34, localization::kEnglish);
    const auto content = own(iri::lib::createContent(info, 600.0f));
    EXPECT_EQ(content->getName(), "Empty");
    EXPECT_EQ(content->getSize().x, 600.0f);

    const std::vector<const UIElement*> lines = children(content.get(), "Text");
    ASSERT_EQ(lines.size(), 3u);
    const UIElement* facts = content->getChild("Facts");
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->getPos(), glm::vec2(248.0f, 20.0f));
    EXPECT_EQ(lines[0]->getPos(), glm::vec2(30.0f, facts->getSize().y + 60.0f));
    // The empty line between the first paragraph's two lines.
    EXPECT_EQ(lines[1]->getPos().y, lines[0]->getPos().y + lines[0]->getSize().y + 15.0f);

    const std::vector<const UIElement*> images = children(content.get(), "Image");
    ASSERT_EQ(images.size(), 3u);
    // 600 × 300 shown at 300 × 150, 100 × 50 kept; each after its paragraph.
    EXPECT_EQ(images[0]->getSize(), glm::vec2(300.0f, 150.0f));
    EXPECT_EQ(images[1]->getSize(), glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(images[0]->getPos().y, lines[1]->getPos().y + lines[1]->getSize().y + 20.0f);
    EXPECT_EQ(children(content.get(), "Caption").size(), 1u);
    EXPECT_GE(content->getSize().y, images[2]->getPos().y + images[2]->getSize().y);
}

TEST_F(ReferenceLibrary, AShortContentIsTwoHundredHigh) {
    const auto empty = own(iri::lib::createContent(iri::lib::Info(), 400.0f));
    EXPECT_EQ(empty->getSize(), glm::vec2(400.0f, iri::lib::kMinContentHeight));
    EXPECT_EQ(empty->getFirstChild(), nullptr);
}

TEST_F(ReferenceLibrary, WithoutItsPackASubjectHasOnlyItsCard) {
    const iri::lib::Info soldiers = infoOf(Unit::Name::ArmoredTroops, localization::kEnglish);
    EXPECT_TRUE(soldiers.facts.empty());
    EXPECT_TRUE(soldiers.texts.empty() && soldiers.images.empty() && soldiers.imageTexts.empty());
}

TEST_F(ReferenceLibrary, SlideTextsNeedTheirPack) {
    EXPECT_EQ(iri::lib::getSlidesText("op_1", 1, false), "");
    EXPECT_EQ(iri::lib::getSlidesText("op_1", 0, true), "");
}

} // namespace
} // namespace iri_lib_test
