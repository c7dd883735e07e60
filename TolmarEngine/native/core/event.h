// Engine events: numbered notices (0..511) delivered synchronously, newest
// registration first, to plain handlers, listener objects and the callbacks of
// smart listeners. Any thread; one recursive lock serialises registration and
// delivery. Listeners stay owned by their creators.
#pragma once

#include <functional>
#include <vector>

namespace event {

constexpr unsigned kMaxEvents = 512;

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

} // namespace event
