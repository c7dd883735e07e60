#include "sources/CommonUI/purchase_attention.h"

#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonUI/YesNoDialog.h"

#include <utility>

namespace purchase_attention {

void install(bool installed) {
    if (!installed) {
        gameAPI::Purchasable::setAttentionDialog(nullptr);
        return;
    }
    gameAPI::Purchasable::setAttentionDialog([](const char* textKey, std::function<void()> onOk) {
        YesNoDialog::DialogButton button(0, "IDS_COMMON_BUTTON_OK");
        button.onClickPlain = std::move(onOk);
        YesNoDialog::PopupParam param(0, "IDS_COMMON_ATTENTION", textKey, &button, 1, false, false);
        return PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
    });
}

} // namespace purchase_attention
