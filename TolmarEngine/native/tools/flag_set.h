// A flag word used as a base class (sprites, game sprites and sounds, UI
// wrappers): set, clear and test flag values. Owned by the object it is part
// of; same thread as that object.
#pragma once

template <class S, class F> class FlagSet {
public:
    void setFlag(F flag) { mFlags = S(mFlags | S(flag)); }
    void setFlag(F flag, bool on) { on ? setFlag(flag) : clearFlag(flag); }
    void clearFlag(F flag) { mFlags = S(mFlags & S(~S(flag))); }
    // True when any bit of `flag` is set.
    bool hasFlag(F flag) const { return (mFlags & S(flag)) != 0; }
    S getFlags() const { return mFlags; }

protected:
    S mFlags = 0;
};
