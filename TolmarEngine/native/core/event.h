// Engine events: numbered notices (0..511) delivered synchronously, newest
// registration first, to plain handlers, listener objects and the callbacks of
// smart listeners. Any thread; one recursive lock serialises registration and
// delivery. Listeners stay owned by their creators.
#pragma once

#include "TolmarEngine/native/core/event_ids.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace event {

using Handler = void (*)(unsigned short id, void* param);
using Callback = std::function<void(void* param)>;

class Listener {
public:
    virtual void onEvent(unsigned short id, void* param) = 0;
    // Called before a registration is stored; false refuses it.
    virtual bool onRegEvent(unsigned short id);
    virtual void onUnregEvent(unsigned short id);
    // Every registration must be gone by now.
    virtual ~Listener();

    int numRegs() const { return _numRegs; }

protected:
    int _numRegs = 0;
};

// A listener that keeps its ids and takes every registration away with it.
class SmartListener : public Listener {
public:
    SmartListener() = default;
    SmartListener(const SmartListener&) = delete;
    SmartListener& operator=(const SmartListener&) = delete;
    ~SmartListener() override;

    void onEvent(unsigned short id, void* param) override;
    bool onRegEvent(unsigned short id) override;
    void onUnregEvent(unsigned short id) override;

    // Registers `callback` for `id`, replacing an earlier one; an empty
    // callback unregisters the id.
    bool regEvent(unsigned short id, Callback callback, bool append = false);
    // The same for a listed id, with a callback taking that id's payload.
    template <auto kId, class F>
    requires ReceiverOf<F, kId>
    bool regEvent(F callback, bool append = false);
    bool isRegistered(unsigned short id) const;

private:
    void _unregAll();

    std::vector<unsigned short> mIds;
};

void init();
void shutdown();
bool regHandler(unsigned short id, Handler handler, bool append = false);
bool regListener(unsigned short id, Listener* listener, bool append = false);
bool unregHandler(unsigned short id, Handler handler);
bool unregListener(unsigned short id, Listener* listener);
void sendEvent(unsigned short id, void* param = nullptr);

// Listed ids. The payload given to send and the one a receiver takes are
// checked against the id's row, then travel as the plain parameter.

namespace detail {

template <class T> void* toParam(T value) {
    if constexpr (std::is_pointer_v<T>)
        return const_cast<void*>(static_cast<const void*>(value));
    else
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}

} // namespace detail

// The parameter of a delivered `kId` as its row's type; for handlers that
// serve several ids and switch on the id.
template <auto kId>
requires CarriesPayload<kId> PayloadType<kId> payload(void* param) {
    using T = PayloadType<kId>;
    if constexpr (std::is_pointer_v<T>)
        return static_cast<T>(param);
    else
        return static_cast<T>(reinterpret_cast<std::uintptr_t>(param));
}

template <auto kId>
requires CarriesNothing<kId>
void send() {
    sendEvent(number(kId));
}

template <auto kId>
requires CarriesPayload<kId>
void send(std::type_identity_t<PayloadType<kId>> value) {
    sendEvent(number(kId), detail::toParam(value));
}

template <IdList T> bool regHandler(T id, Handler handler, bool append = false) {
    return regHandler(number(id), handler, append);
}
template <IdList T> bool unregHandler(T id, Handler handler) {
    return unregHandler(number(id), handler);
}
template <IdList T> bool regListener(T id, Listener* listener, bool append = false) {
    return regListener(number(id), listener, append);
}
template <IdList T> bool unregListener(T id, Listener* listener) {
    return unregListener(number(id), listener);
}

namespace detail {

template <auto kId, class F> void deliver(F&& receiver, void* param) {
    if constexpr (CarriesNothing<kId>)
        receiver();
    else
        receiver(payload<kId>(param));
}

template <auto kId, auto receiver> void typedHandler(unsigned short, void* param) {
    deliver<kId>(receiver, param);
}

} // namespace detail

// A plain function receiving the payload of one id; the pair names the
// registration, so the same pair unregisters it.
template <auto kId, auto receiver>
requires ReceiverOf<decltype(receiver), kId>
bool regHandler(bool append = false) {
    return regHandler(number(kId), &detail::typedHandler<kId, receiver>, append);
}
template <auto kId, auto receiver>
requires ReceiverOf<decltype(receiver), kId>
bool unregHandler() {
    return unregHandler(number(kId), &detail::typedHandler<kId, receiver>);
}

template <auto kId, class F>
requires ReceiverOf<F, kId>
bool SmartListener::regEvent(F callback, bool append) {
    return regEvent(
        number(kId),
        [callback = std::move(callback)](void* param) mutable { detail::deliver<kId>(callback, param); },
        append);
}

} // namespace event
