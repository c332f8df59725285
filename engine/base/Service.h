#pragma once

#include "engine/base/Error.h"

#include <memory>
#include <vector>

namespace tarsk::engine {

/// Base of a class of which an application has one instance, made and owned by the application.
/// It is reachable through `Current` for as long as it exists.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static T& Current() {
        if (!current) throw Error("no application is running");
        return *static_cast<T*>(current);
    }
    static T* TryCurrent() { return static_cast<T*>(current); }

protected:
    Service() {
        if (current) throw Error("a process runs one application at a time");
        current = this;
    }
    ~Service() { current = nullptr; }

private:
    static inline Service* current = nullptr;
};

/// Owns the `Shared` instances and ends them, youngest first, with the application.
class SharedInstances final : public Service<SharedInstances> {
public:
    ~SharedInstances() { Clear(); }

    void OnEnd(void (*end)()) { ends_.push_back(end); }
    void Clear() {
        while (!ends_.empty()) {
            const auto end = ends_.back();
            ends_.pop_back();
            end();
        }
    }

private:
    std::vector<void (*)()> ends_;
};

/// Base of a class whose one instance is made on first use and ends with the application. It takes the place of
/// static variables, so that one process can run many applications in turn. First use is on the main thread.
template <class T>
class Shared {
public:
    static T& Current() { return *Instance(); }
    /// None before first use.
    static T* TryCurrent() { return instance.get(); }

    /// The form in which the instance is handed to scripts.
    static const std::shared_ptr<T>& Instance() {
        if (!instance) {
            SharedInstances& owner = SharedInstances::Current();
            instance = std::make_shared<T>();
            owner.OnEnd([] { instance.reset(); });
        }
        return instance;
    }

private:
    static inline std::shared_ptr<T> instance;
};

} // namespace tarsk::engine
