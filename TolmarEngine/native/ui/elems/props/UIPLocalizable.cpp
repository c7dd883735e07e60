#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace {

using FormatParam = UIPLocalizable::FormatParam;

// Where a parameter's value goes in the text: in place of its tag at `at`.
struct Placement {
    size_t at;
    size_t param;
};

struct Placements {
    // Parameters of no tag, in their order.
    std::vector<size_t> inFront;
    // By place in the text.
    std::vector<Placement> inText;
};

// Each parameter in order takes the first occurrence of its tag in the
// localized text that no parameter before it took. Only the text is searched,
// never a value put in, so the text built is never longer than the text and
// the values together. The work is one walk of the text, which indexes the
// pieces there as long as some tag and starting as one does, and a look-up of
// each tag among them, whatever the number of parameters.
Placements place(std::string_view text, const std::vector<FormatParam>& params) {
    Placements placements;
    std::vector<bool> tagLength(text.size() + 1);
    std::array<bool, 256> tagStart{};
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string_view tag = params[i].tag;
        if (tag.empty())
            placements.inFront.push_back(i);
        else if (tag.size() <= text.size()) {
            tagLength[tag.size()] = true;
            tagStart[static_cast<unsigned char>(tag.front())] = true;
        }
    }
    std::vector<size_t> lengths;
    for (size_t length = 1; length < tagLength.size(); ++length)
        if (tagLength[length])
            lengths.push_back(length);

    // Each piece of the text that a tag may be, with its places in order.
    std::unordered_map<std::string_view, size_t> pieces;
    std::vector<std::vector<size_t>> places;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!tagStart[static_cast<unsigned char>(text[at])])
            continue;
        for (const size_t length : lengths) {
            if (length > text.size() - at)
                break;
            const auto [piece, added] = pieces.try_emplace(text.substr(at, length), places.size());
            if (added)
                places.emplace_back();
            places[piece->second].push_back(at);
        }
    }

    // A byte of the text already replaced belongs to no later occurrence.
    std::vector<bool> taken(text.size());
    const auto isFree = [&taken](size_t at, size_t length) {
        for (size_t k = at; k < at + length; ++k)
            if (taken[k])
                return false;
        return true;
    };
    // The first place of each piece not yet passed over: one passed over is
    // cut into for good, so no place is looked at twice.
    std::vector<size_t> next(places.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string_view tag = params[i].tag;
        const auto piece = tag.empty() ? pieces.end() : pieces.find(tag);
        if (piece == pieces.end())
            continue;
        const std::vector<size_t>& at = places[piece->second];
        size_t& first = next[piece->second];
        while (first < at.size() && !isFree(at[first], tag.size()))
            ++first;
        if (first == at.size())
            continue;
        for (size_t k = at[first]; k < at[first] + tag.size(); ++k)
            taken[k] = true;
        placements.inText.push_back({at[first++], i});
    }
    std::sort(placements.inText.begin(), placements.inText.end(),
              [](const Placement& a, const Placement& b) { return a.at < b.at; });
    return placements;
}

} // namespace

UIPLocalizable::UIPLocalizable(UIElement* owner) : UIProp(owner, false) {
    event::regListener(event::Id::LanguageChanged, this);
}

UIPLocalizable::~UIPLocalizable() {
    event::unregListener(event::Id::LanguageChanged, this);
}

void UIPLocalizable::onRelease() {
    event::unregListener(event::Id::LanguageChanged, this);
}

void UIPLocalizable::onEvent(unsigned short id, void*) {
    if (event::Id{id} == event::Id::LanguageChanged && mOwner)
        refresh();
}

bool UIPLocalizable::setKey(const char* key) {
    if (!key || mKey == key)
        return false;
    mKey = key;
    refresh();
    return true;
}

void UIPLocalizable::setKeyAndParams(const char* key, const std::vector<FormatParam>& params, bool force) {
    bool changed = force || params.size() != mParams.size();
    for (size_t i = 0; !changed && i < params.size(); ++i)
        changed = params[i].tag != mParams[i].tag;
    if (changed)
        mKey.clear();
    mParams = params;
    if (!setKey(key))
        refresh();
}

void UIPLocalizable::setCallback(Callback callback) {
    mCallback = std::move(callback);
    _runCallback();
}

void UIPLocalizable::refresh() {
    if (!mOwner)
        return;
    if (!mKey.empty()) {
        if (!mOwner->hasProp<UIPText>())
            return;
        mOwner->getProp<UIPText>()->setText(buildText(mKey, mParams).c_str());
    }
    _runCallback();
}

void UIPLocalizable::_runCallback() {
    // A copy runs: the callback may replace itself.
    if (const Callback callback = mCallback)
        callback(mOwner);
}

std::string UIPLocalizable::buildText(const std::string& key, const std::vector<FormatParam>& params) {
    // A copy: a producer may reload the strings tables.
    const std::string text = localization::getString(key.c_str(), key.c_str());
    const Placements placements = place(text, params);
    const auto replacement = [&params](size_t index) {
        const FormatParam& param = params[index];
        std::string value = param.value.empty() && param.producer ? param.producer() : param.value;
        return param.literal ? textRenderer::escapeMarkup(value) : value;
    };
    std::string built;
    // Each value of no tag goes in front of all that came before it.
    for (auto front = placements.inFront.rbegin(); front != placements.inFront.rend(); ++front)
        built += replacement(*front);
    size_t copied = 0;
    for (const Placement& placement : placements.inText) {
        built.append(text, copied, placement.at - copied);
        built += replacement(placement.param);
        copied = placement.at + params[placement.param].tag.size();
    }
    built.append(text, copied);
    return built;
}
