// Intrusive reference count, the base of the engine's shared objects
// (materials, textures, shaders, meshes, sounds). Not atomic: an object is
// counted on one thread. The maker holds the first reference.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

class RefCount {
public:
    void addRef() { ++mRefCount; }

    // Drops one reference; the last one runs destroy. Releasing an object whose
    // count is already 0 is reported and destroys nothing.
    void release() {
        if (!TOLMAR_SOFT_ASSERT(mRefCount > 0))
            return;
        if (--mRefCount == 0)
            destroy();
    }

    int getRefCount() const { return mRefCount; }

protected:
    RefCount() = default;
    // A copy is a new object with its own first reference.
    RefCount(const RefCount&) {}
    RefCount& operator=(const RefCount&) { return *this; }

    // Called when the last reference goes: a subclass leaves its registry and
    // deletes itself here.
    virtual void destroy() { delete this; }
    virtual ~RefCount() = default;

private:
    int mRefCount = 1;
};
