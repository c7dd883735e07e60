#include "sources/Tools/UI/ui_rewards_queue.h"

#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPCustomData.h"

#include <algorithm>

namespace ui_rewards_queue {
namespace ui_rewards_queue_state {

struct State {
    std::vector<Entry> entries;
    std::string title;
};

State& state() {
    static State s;
    return s;
}

ui_lib::text::Info shadowed(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    return style;
}

} // namespace ui_rewards_queue_state

using namespace ui_rewards_queue_state;

void addReward(const Entry& entry) {
    state().entries.push_back(entry);
}

void addRewardFromMessage(const gameAPI::Reward& reward) {
    state().entries.push_back(Entry{reward, {}, {}, 0, 0xFFFFFFFFu});
}

const std::vector<Entry>& getRewards() {
    return state().entries;
}

void clear() {
    auto& entries = state().entries;
    while (!entries.empty())
        entries.pop_back();
}

void setTitle(const std::string& key) {
    state().title = key;
}

void clearTitle() {
    state().title.clear();
}

void addRewardWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward) {
    Entry own;
    own.reward = reward;
    own.caption = "IDS_COMMON_REWARD_YOUR";
    addReward(own);
    Entry kept;
    kept.reward = vipReward;
    kept.tag = kSafeTag;
    kept.caption = "IDS_COMMON_REWARD_VIP";
    kept.captionFont = 1;
    kept.captionColor = 0xFFFFE950u;
    addReward(kept);
    setTitle("IDS_COMMON_REWARD_VIP_IN_SAFE");
}

const std::string& getTitle() {
    return state().title;
}

UIElement* createListElem(int perRow, const glm::vec2& pos, const glm::vec2& maxSize, int includeHidden,
                          std::vector<std::pair<UIElement*, std::string>>& cards) {
    UIElement* root = ui_lib::empty::create("Reward", glm::vec2(10.0f), pos);
    root->setZOrder(50);
    UIElement* list = ui_lib::empty::create("List", glm::vec2(10.0f), glm::vec2(0.0f));
    float width = 0.0f;
    const auto& entries = state().entries;
    float y = entries.empty() ? 25.0f : 0.0f;
    // The captions and the title stand on the dimmed screen round the cards.
    for (const Entry& entry : entries) {
        gameAPI::Reward reward = entry.reward;
        reward.resolvePerMinuteResources();
        y += 5.0f;
        if (!entry.caption.empty()) {
            const Font::Name font = entry.captionFont < uint8_t(Font::Name::Num)
                                        ? Font::Name(entry.captionFont)
                                        : Font::Name::TahomaRegular;
            if (UIElement* caption = ui_lib::line::underText(ui_lib::text::createLocalized(
                    entry.caption.c_str(), {600.0f, -2.0f},
                    shadowed(font, Font::Size::S17, entry.captionColor), {0.0f, y}, false))) {
                caption->setAlignAndAnchor(1, 1);
                list->addChild(caption);
                y += caption->getSize().y + 5.0f;
            }
        }
        UIElement* grid =
            ui_lib::reward::availableAt(reward, {0.0f, 0.0f}, perRow, ui_lib::reward::LockedType::NoMarks,
                                        true, includeHidden != 0, 0.42f);
        if (!grid)
            continue;
        UIElement* holder =
            ui_lib::empty::create(tools::makeUniqueName("_unique_name_").data(), grid->getSize(), {0.0f, y});
        holder->setAlignAndAnchor(1, 1);
        grid->setAlignAndAnchor(1, 1);
        grid->setPos(glm::vec2(0.0f), true);
        holder->addChild(grid);
        list->addChild(holder);
        for (UIElement* card = grid->getFirstChild(); card; card = card->getNext()) {
            const UIPCustomData* data = card->findProp<UIPCustomData>();
            if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
                cards.emplace_back(card, entry.tag);
        }
        width = std::max(width, grid->getSize().x);
        y += grid->getSize().y + 5.0f;
    }
    if (!entries.empty())
        y += 25.0f;
    if (!state().title.empty()) {
        if (UIElement* title = ui_lib::line::underText(ui_lib::text::createLocalized(
                state().title.c_str(), {300.0f, -1.0f},
                shadowed(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {0.0f, y}, false))) {
            title->setAlignAndAnchor(1, 1);
            list->addChild(title);
            y += title->getSize().y + 5.0f;
        }
    }
    list->setSize({width, y});
    if (maxSize.x > 0.0f && maxSize.y > 0.0f && maxSize.y < y) {
        list->setAlignAndAnchor(1, 1);
        UIPScroller* scroller = root->getProp<UIPScroller>();
        scroller->setup(UIPScroller::Vert, 40);
        root->setSize({std::min(maxSize.x, width), maxSize.y});
        root->addChild(list);
        scroller->addElement(list);
        scroller->updateContent();
    } else {
        root->addChild(list);
    }
    return root;
}

} // namespace ui_rewards_queue
