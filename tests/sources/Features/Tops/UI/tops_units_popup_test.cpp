// The first players of a milestone: five of its seven members in rows with
// separators between them, the podium's wreaths and name colours on the
// first three, each place left of its avatar, and nothing for a milestone
// the ranking lacks.
#include "sources/Features/Tops/UI/TopsUnitsPopup.h"
#include "tests/sources/Features/Tops/UI/tops_popup_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include <vector>

namespace tops_ui_test {
namespace {

using tops::ui::TopsUnitsPopup;

std::vector<const UIElement*> childrenNamed(const UIElement* parent, const std::string& name) {
    std::vector<const UIElement*> found;
    for (const UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
        if (child->getName() == name.c_str())
            found.push_back(child);
    return found;
}

TEST_F(TopsPopupTest, SevenMembersShowFiveRowsWithWreathsOnTheFirstThree) {
    TopsPopup* tops = openTops();
    ASSERT_NE(tops, nullptr);
    auto response = game_test::topInfoAnswer(0, {{100, true, false}, {200, false, false}}, 10);
    auto* milestone = response.mutable_top()->mutable_milestones(0);
    while (milestone->members_size() < 7) {
        auto* member = milestone->add_members();
        member->CopyFrom(milestone->members(0));
        member->mutable_alien_profile()->set_name("First " + std::to_string(milestone->members_size()));
    }
    ASSERT_NO_FATAL_FAILURE(answerTop(response));

    for (const uint32_t index : {0u, 1u, 5u}) {
        auto* popup = showFor<TopsUnitsPopup>(
            Page::Params(TopsUnitsPopup::PageInfo{TopType::CampaignProgress, index}), 60);
        ASSERT_NE(popup, nullptr) << index;
        const UIElement* paper = popup->getRoot()->getChildByPath("Skin.Paper");
        ASSERT_NE(paper, nullptr);
        const auto rows = childrenNamed(paper, "Empty");
        if (index != 0) {
            // Nobody reached the second milestone; the sixth does not exist.
            EXPECT_TRUE(rows.empty()) << index;
        } else {
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(childrenNamed(paper, "Separator").size(), 4u);
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i]->getPos().y, 78.0f + 82.0f * float(i)) << i;
                EXPECT_EQ(named(rows[i], "Wreath") != nullptr, i < 3) << i;
                EXPECT_EQ(textOf(named(rows[i], "Place")), std::to_string(i + 1));
                // The place stands in the row's margin, clear of the avatar.
                const Rect<float> place = named(rows[i], "Place")->getScreenRect();
                const Rect<float> avatar = named(rows[i], "Avatar")->getScreenRect();
                EXPECT_LT(place.x + place.w * 0.5f + 15.0f, avatar.x) << i;
            }
            const auto nameColor = [](const UIElement* row) {
                return named(row, "Name")->findProp<UIPText>()->getColor() & 0xFFFFFFu;
            };
            EXPECT_EQ(nameColor(rows[0]), 0x986519u);
            EXPECT_EQ(nameColor(rows[2]), 0x954F36u);
            EXPECT_EQ(nameColor(rows[3]), 0x282014u);
        }
        popup->closeImmediately();
        run(2);
    }
}

} // namespace
} // namespace tops_ui_test
