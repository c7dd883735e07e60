#include "platform/metal/shader.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/metal/default_library.h"
#include "platform/metal/game_library.h"

#include <cstring>
#include <map>
#include <mutex>

namespace mtl {

bool StageBuffers::read(uint32_t index, size_t offset, void* out, size_t size) const {
    const BufferBinding* binding = index < kMaxBufferBindings ? &bindings[index] : nullptr;
    if (binding && binding->buffer) {
        const size_t length = binding->buffer->length();
        const size_t start = binding->offset + offset;
        if (binding->offset <= length && offset <= length - binding->offset && size <= length - start) {
            std::memcpy(out, static_cast<const uint8_t*>(binding->buffer->contents()) + start, size);
            return true;
        }
    }
    std::memset(out, 0, size);
    if (!faulted) {
        faulted = true;
        faultIndex = index;
    }
    return false;
}

namespace {

class Registry {
public:
    Registry() {
        for (const auto list : {detail::defaultFunctions, detail::gameFunctions})
            for (auto& function : list()) {
                std::string name = function.name();
                functions_.emplace(std::move(name), std::make_shared<Function>(std::move(function)));
            }
    }

    bool add(Function function) {
        std::lock_guard lock(mutex_);
        const std::string name = function.name();
        if (!functions_.emplace(name, std::make_shared<Function>(std::move(function))).second) {
            LOG_ERROR("mtl: shader function '%s' is already registered\n", name.c_str());
            return false;
        }
        return true;
    }

    std::shared_ptr<Function> find(const std::string& name) const {
        std::lock_guard lock(mutex_);
        const auto it = functions_.find(name);
        return it == functions_.end() ? nullptr : it->second;
    }

    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> result;
        for (const auto& entry : functions_)
            result.push_back(entry.first);
        return result;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Function>> functions_;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

std::shared_ptr<Function> Library::newFunctionWithName(const std::string& name) const {
    return registry().find(name);
}

std::vector<std::string> Library::functionNames() const {
    return registry().names();
}

bool registerVertexFunction(const std::string& name, VertexFunctionFn fn, uint32_t varyingsWritten) {
    if (!fn || varyingsWritten > kMaxVaryings) {
        LOG_ERROR("mtl: vertex function '%s' needs a body and at most %u varyings\n", name.c_str(),
                  kMaxVaryings);
        return false;
    }
    return registry().add(Function(name, fn, nullptr, varyingsWritten));
}

bool registerFragmentFunction(const std::string& name, FragmentFunctionFn fn, uint32_t varyingsRead) {
    if (!fn || varyingsRead > kMaxVaryings) {
        LOG_ERROR("mtl: fragment function '%s' needs a body and at most %u varyings\n", name.c_str(),
                  kMaxVaryings);
        return false;
    }
    return registry().add(Function(name, nullptr, fn, varyingsRead));
}

} // namespace mtl
