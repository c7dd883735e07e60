// Pages: one screen of the game (or a popup over it), made by its creator and
// driven by the page manager; the base counts how many pages want each
// texture atlas, loading an atlas when the first page wants it and unloading
// it at a page start once no page wants it and nothing else holds its
// frames; what is shown above every page may hold a load of its own. Main
// thread only; the page manager owns the pages it makes.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

class PageCreator;
class UIElement;
struct InputEvent;

class Page {
public:
    using Params = UniParam<1024u>;

    // Where atlases are loaded and unloaded: the materials module unless a
    // caller installs other functions. `held` tells whether an unload now
    // would leave frames of the atlas in use.
    struct AtlasFunctions {
        bool (*load)(const char* name, const char* folder, int storage);
        bool (*unload)(const char* name);
        bool (*held)(const char* name);
    };
    static void setAtlasFunctions(const AtlasFunctions& functions);
    // Unloads every atlas the table still has loaded, its frames in use or
    // not, and empties the table; holdAtlas loads stay.
    static void unloadAllAtlases();
    static void clearAtlases();
    // A load of an atlas (its file at `path`) besides the pages', for what is
    // shown above every page: the page manager's shutdown leaves it, and only
    // releaseAtlas lets it go. An atlas held already is not loaded again.
    static void holdAtlas(const char* name, const char* path);
    static void releaseAtlas(const char* name);

    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    virtual ~Page() = default;

    // Acquires the page's atlases; false drops the page.
    virtual bool init(const Params& params);
    // Gives up the page's atlases; called before the page is deleted.
    virtual void release();
    virtual bool isPopup() const { return false; }
    virtual void update(float) {}
    virtual void onTouch(InputEvent&) {}
    virtual void onBackButtonPressed() {}
    virtual bool isInputEnabled(const InputEvent*) { return true; }
    virtual std::vector<std::string> getAtlases(const Params&) { return {}; }
    // Finds an atlas file under "textures" of the data storage; only atlases
    // are supported.
    virtual bool loadAsset(const char* name, String& outPath, resource_loader::ResourceType type);
    // The search of the base's loadAsset, for a caller without a page.
    static bool findAtlasFile(const char* name, String& outPath);
    // The remote configs whose downloaded updates apply before the page is built.
    virtual config::ConfigMask getRequiredContent() const { return {}; }
    virtual bool onPushNotification(const char*) { return false; }
    // The roots of the element trees a touch is offered to, in the order it
    // is offered to them; none for a page without elements.
    virtual std::vector<UIElement*> getTouchRoots() { return {}; }
    // Whether a touch given now would reach its elements: not while it plays
    // in or out.
    virtual bool takesTouches() { return true; }
    // Whether a lesson lets touches reach only the elements it points at.
    virtual bool isGuided() { return false; }
    // The drag a lesson's hand shows a player, in screen units.
    struct Drag {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
    };
    virtual std::optional<Drag> guidedDrag() { return std::nullopt; }

    // The creator's name; empty for a page not made by name.
    const std::string& getName() const;
    PageCreator* getCreator() const { return mCreator; }
    void setCreator(PageCreator* creator) { mCreator = creator; }

private:
    PageCreator* mCreator = nullptr;
    // The atlases this page's init counted, given up by release.
    std::vector<std::string> mAtlases;
};

// Told when its popup closes normally (not on a silent close).
class PopupListener {
public:
    virtual ~PopupListener() = default;
    virtual void onPopupClosed(const std::string& name, const Page::Params& result) = 0;
};
