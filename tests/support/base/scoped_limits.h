// Sets a loader's limits for one test and puts the previous ones back when
// the scope ends, also when an assertion leaves the test early. Test thread.
#pragma once

namespace test_support {

template <class Limits> class ScopedLimits {
public:
    using Getter = const Limits& (*)();
    using Setter = void (*)(const Limits&);

    ScopedLimits(Getter get, Setter set, const Limits& limits) : mSet(set), mSaved(get()) { set(limits); }
    ~ScopedLimits() { mSet(mSaved); }
    ScopedLimits(const ScopedLimits&) = delete;
    ScopedLimits& operator=(const ScopedLimits&) = delete;

private:
    Setter mSet;
    Limits mSaved;
};

} // namespace test_support
