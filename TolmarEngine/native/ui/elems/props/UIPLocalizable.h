// The localizable text prop (type 13): fills its element's text prop with the
// localized string of a key, named parameters substituted, and renders it
// again whenever the language changes. Main thread only; the prop belongs to
// its element.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>
#include <string>
#include <vector>

class UIPLocalizable : public UIProp, public event::Listener {
public:
    static constexpr unsigned kType = UIProp::Localizable;

    struct FormatParam {
        std::string tag; // the placeholder to replace, e.g. "&value"
        std::string value;
        std::function<std::string()> producer; // asked when the value is empty
        // Outside text (player names, server strings): shown as written, never as markup.
        bool literal = false;
    };
    using Callback = std::function<void(UIElement*)>;

    explicit UIPLocalizable(UIElement* owner);
    ~UIPLocalizable() override;

    unsigned getType() const override { return kType; }
    void onRelease() override;
    void onEvent(unsigned short id, void* param) override;

    // False for null or the current key; otherwise stores it and refreshes.
    bool setKey(const char* key);
    // Refreshes exactly once.
    void setKeyAndParams(const char* key, const std::vector<FormatParam>& params, bool force = false);
    // Called once at once, then after every refresh.
    void setCallback(Callback callback);
    void refresh();
    const std::string& getKey() const { return mKey; }
    const std::vector<FormatParam>& getParams() const { return mParams; }

    // The localized text of `key` (the key itself when the language lacks
    // it) with each parameter in order put in place of the first occurrence
    // of its tag that an earlier one did not take, or in front of all for an
    // empty tag. Only the text is searched: a value goes in as written and
    // never fills a placeholder. One walk of the text, whatever the number
    // of parameters.
    static std::string buildText(const std::string& key, const std::vector<FormatParam>& params);

private:
    void _runCallback();

    std::string mKey;
    std::vector<FormatParam> mParams;
    Callback mCallback;
};
