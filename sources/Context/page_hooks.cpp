#include "sources/Context/page_hooks.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace page_hooks {
namespace {

Hooks gHooks;

} // namespace

void install(const Hooks& hooks) {
    gHooks = hooks;
}

void restartGame(gameAPI::context::Result result, const GSProtocol::Response* response, const char* text) {
    if (TOLMAR_SOFT_ASSERT(gHooks.restartGame))
        gHooks.restartGame(result, response, text);
}

void showRequestLabel(const char* label, gameAPI::protocol::InputPolicy policy) {
    if (TOLMAR_SOFT_ASSERT(gHooks.showRequestLabel))
        gHooks.showRequestLabel(label, policy);
}

// Labels are hidden on every session end, started or not, so an empty hook
// is no fault here.
void hideRequestLabel(const char* label) {
    if (gHooks.hideRequestLabel)
        gHooks.hideRequestLabel(label);
}

void gotoPageAfterContext(const char* name, const UniParam<1024u>& param) {
    if (TOLMAR_SOFT_ASSERT(gHooks.gotoPageAfterContext))
        gHooks.gotoPageAfterContext(name, param);
}

} // namespace page_hooks
