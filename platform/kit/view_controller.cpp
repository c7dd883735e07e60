#include "platform/kit/view_controller.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/detail/reset.h"

namespace kit {
namespace {
bool gCanSendMail = false;
std::function<void(ViewController&)> gPresentationObserver;
} // namespace

ViewController::~ViewController() {
    if (mPresented)
        mPresented->mPresenting = nullptr;
}

bool ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool /*animated*/,
                                           std::function<void()> completion) {
    if (!controller)
        return false;
    if (mPresented) {
        LOG_WARNING("Attempt to present %s on %s which is already presenting %s\n", controller->kindName(),
                    kindName(), mPresented->kindName());
        return false;
    }
    if (controller->mPresenting) {
        LOG_WARNING("Attempt to present %s which is already presented\n", controller->kindName());
        return false;
    }
    controller->mPresenting = this;
    mPresented = std::move(controller);
    // Transitions take no time in this model.
    ViewController& presented = *mPresented;
    if (gPresentationObserver)
        gPresentationObserver(presented);
    if (completion)
        completion();
    return true;
}

void ViewController::dismissViewControllerAnimated(bool /*animated*/, std::function<void()> completion) {
    if (!mPresented) {
        if (mPresenting)
            mPresenting->dismissViewControllerAnimated(false, std::move(completion));
        else if (completion)
            completion();
        return;
    }
    // Dismissing a controller also dismisses what it presents.
    std::shared_ptr<ViewController> gone = std::move(mPresented);
    gone->mPresenting = nullptr;
    if (completion)
        completion();
}

ViewController* ViewController::topPresented() {
    ViewController* top = this;
    while (top->mPresented)
        top = top->mPresented.get();
    return top;
}

AlertController::AlertController(std::string title, std::string message)
    : mTitle(std::move(title)), mMessage(std::move(message)) {}

void AlertController::press(size_t index) {
    if (index >= mActions.size())
        return;
    // The handler may outlive this alert's presentation.
    std::function<void()> handler = mActions[index].handler;
    std::shared_ptr<ViewController> keep = weak_from_this().lock();
    dismissViewControllerAnimated(true);
    if (handler)
        handler();
}

bool MailComposeViewController::canSendMail() {
    return gCanSendMail;
}

void MailComposeViewController::finish(MailComposeDelegate::Result result) {
    if (mailComposeDelegate)
        mailComposeDelegate->mailComposeControllerDidFinishWithResult(*this, result);
}

namespace driver {
void setCanSendMail(bool canSend) {
    gCanSendMail = canSend;
}
void setPresentationObserver(std::function<void(ViewController&)> observer) {
    gPresentationObserver = std::move(observer);
}
} // namespace driver

namespace detail {
void resetPresentation() {
    gCanSendMail = false;
    gPresentationObserver = nullptr;
}
} // namespace detail
} // namespace kit
