// View controllers and presented UI as a model: a controller presents at most one
// other controller at a time (a second presentation is refused and logged);
// alerts, the share sheet and the mail composer are models that tests and hosts
// read and act on. Main thread only.
#pragma once

#include "platform/kit/geometry.h"
#include "platform/kit/view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const std::shared_ptr<View>& view() const { return mView; }
    void setView(std::shared_ptr<View> view) { mView = std::move(view); }

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}
    // A short name of the kind, for logs and tests.
    virtual const char* kindName() const { return "ViewController"; }

    // False (logged) when this controller already presents one.
    bool presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the controller this one presents; a presented controller with
    // nothing on top of it asks its presenter.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return mPresented.get(); }
    ViewController* presentingViewController() const { return mPresenting; }
    // The controller at the top of this one's presentation chain (this when none).
    ViewController* topPresented();

    enum class ModalPresentationStyle { FullScreen, Popover };
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    // Where a popover points from.
    struct Popover {
        View* sourceView = nullptr;
        Rect sourceRect;
    } popover;

private:
    std::shared_ptr<View> mView;
    std::shared_ptr<ViewController> mPresented;
    ViewController* mPresenting = nullptr;
};

class AlertController : public ViewController {
public:
    enum class ActionStyle { Default, Cancel, Destructive };
    struct Action {
        std::string title;
        ActionStyle style;
        std::function<void()> handler;
    };
    AlertController(std::string title, std::string message);
    const char* kindName() const override { return "AlertController"; }
    void addAction(Action action) { mActions.push_back(std::move(action)); }
    const std::string& title() const { return mTitle; }
    const std::string& message() const { return mMessage; }
    const std::vector<Action>& actions() const { return mActions; }
    // What a tap on the action does: the alert is dismissed, then the handler runs.
    void press(size_t index);

private:
    std::string mTitle;
    std::string mMessage;
    std::vector<Action> mActions;
};

// The share sheet.
class ActivityViewController : public ViewController {
public:
    explicit ActivityViewController(std::vector<std::string> items) : mItems(std::move(items)) {}
    const char* kindName() const override { return "ActivityViewController"; }
    const std::vector<std::string>& items() const { return mItems; }

private:
    std::vector<std::string> mItems;
};

class MailComposeViewController;

class MailComposeDelegate {
public:
    enum class Result { Cancelled, Saved, Sent, Failed };
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResult(MailComposeViewController& controller,
                                                          Result result) = 0;
};

class MailComposeViewController : public ViewController {
public:
    static bool canSendMail();
    const char* kindName() const override { return "MailComposeViewController"; }
    std::vector<std::string> toRecipients;
    std::string subject;
    std::string messageBody;
    bool isHTML = false;
    MailComposeDelegate* mailComposeDelegate = nullptr;
    // The user finished with the composer; the delegate hears of it.
    void finish(MailComposeDelegate::Result result);
};

namespace driver {
void setCanSendMail(bool canSend);
// Called after every successful presentation; hosts act on share sheets and mail.
void setPresentationObserver(std::function<void(ViewController& presented)> observer);
} // namespace driver

} // namespace kit
