#include "sources/Features/UnitsLogic/IRI/UI/IRIPopup.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace iri {
namespace iri_popup {
namespace {

constexpr glm::vec2 kSkinSize{696.0f, 593.0f};
constexpr float kScrollerY = 28.0f;

// The header text of a subject: its localized name, again on language changes.
ui_lib::Updater nameUpdater(const char* prefix, const char* name) {
    std::string key = std::string(prefix) + name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return [key](UIElement* header) {
        if (UIPText* text = header ? header->findProp<UIPText>() : nullptr)
            text->setText(ui_tools::localize(key.c_str()));
    };
}

} // namespace
} // namespace iri_popup

void registerPopups() {
    static PopupCreator<IRIPopup> popup(IRIPopup::getPageName(), {0, 0});
    static PopupCreator<IRIFullImagePopup> fullImage(IRIFullImagePopup::getPageName(), {0, 0});
}

IRIPopup::~IRIPopup() = default;

bool IRIPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    mParam = params.getValue<PopupParam>();
    return true;
}

void IRIPopup::_onShow() {
    using namespace iri_popup;
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize);

    lib::Info info;
    ui_lib::Updater title;
    if (mParam.type == 0) {
        const auto name = gameAPI::Commander::Name(mParam.name);
        info = lib::createInfo(name);
        title = nameUpdater("IDS_COMMANDER_NAME_", gameAPI::Commander::nameToString(name));
    } else if (mParam.type == 1) {
        const auto name = gameAPI::Scientist::Name(mParam.name);
        info = lib::createInfo(name);
        title = nameUpdater("IDS_SCIENTIST_NAME_", gameAPI::Scientist::nameToString(name));
    }
    ui_tools::placeInParent(title ? ui_lib::header::create(paper, title) : ui_lib::header::create(paper, ""));
    const float width = paper->getSize().x;
    UIElement* content = lib::createContent(info, width);
    UIElement* scroller = ui_tools::placeInParent(
        ui_lib::scroller::createVertical(glm::vec2(width, kScrollerHeight), glm::vec2(0.0f, kScrollerY)));
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    if (content)
        scroll->addElement(content);
    scroll->updateContent();
    ui_tools::clearParents();
}

void IRIFullImagePopup::installImageOpener() {
    lib::setImageOpener([](const std::string& image, const std::string& text) {
        show(getPageName(), Params(PopupParam{image, text}), nullptr);
    });
}

void IRIFullImagePopup::removeImageOpener() {
    lib::setImageOpener(nullptr);
}

IRIFullImagePopup::~IRIFullImagePopup() = default;

bool IRIFullImagePopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    mParam = params.getValue<PopupParam>();
    return true;
}

void IRIFullImagePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    _createScreenBtn(true, nullptr);

    UIElement* back = ui_tools::placeInParent(
        ui_lib::line::create("Back", glm::vec2(10.0f), glm::vec2(0.0f), 0xFF000000u, 0.5f));
    back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    back->setZOrder(0);

    UIElement* content =
        ui_tools::placeInParent(ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f)));
    UIPLayout* layout = content->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Column);
    layout->setFitToContent(true);
    ui_tools::pushParent(content);

    UIElement* image =
        ui_tools::placeInParent(ui_lib::image::create("Image", mParam.image.c_str(), glm::vec2(0.0f)));
    if (image && image->getSize().y > 0.0f) {
        const float fit = kMaxImageShare * render::get()->getScreenSize().y / image->getSize().y;
        if (fit < 1.0f)
            image->setSize(image->getSize() * fit);
    }
    if (!mParam.text.empty()) {
        ui_tools::placeInParent(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S17;
        style.color = 0xFFFFFFFFu;
        ui_tools::placeInParent(ui_lib::text::create("Desc", mParam.text.c_str(), glm::vec2(800.0f, 0.0f),
                                                     style, glm::vec2(0.0f), true));
    }
    ui_tools::popParent();
    ui_tools::clearParents();
}

void IRIFullImagePopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Back", glm::vec2(0.0f), false),
                     UIEffectItem("Content.Image", glm::vec2(0.0f, 20.0f), true),
                     UIEffectItem("Content.Desc", glm::vec2(0.0f, -20.0f), true)},
                    nullptr, 0.0f);
}

void IRIFullImagePopup::_initHideUIEffect() {
    _createUIEffect("HidePopup",
                    {UIEffectItem("Back", glm::vec2(0.0f)), UIEffectItem("Content", glm::vec2(0.0f, 20.0f))});
}

} // namespace iri
