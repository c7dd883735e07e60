#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"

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
    std::string text = localization::getString(key.c_str(), key.c_str());
    for (const FormatParam& param : params) {
        std::string value = param.value.empty() && param.producer ? param.producer() : param.value;
        if (param.literal)
            value = textRenderer::escapeMarkup(value);
        if (param.tag.empty()) {
            text.insert(0, value);
        } else if (const size_t at = text.find(param.tag); at != std::string::npos) {
            text.replace(at, param.tag.size(), value);
        }
    }
    return text;
}
