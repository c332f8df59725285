#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace tarsk::engine {

class Object;

/// What an object and the handles to it share. It outlives whichever of them goes last.
struct Anchor {
    void Release() {
        if (--holders <= 1) Released();
    }

    /// None once the object is destroyed.
    Object* object = nullptr;
    /// The handles, and the object itself.
    unsigned holders = 1;
    /// The object is destroyed at the end of a frame in which no handle is left.
    bool endsUnheld = false;

private:
    void Released();
};

[[noreturn]] void ThrowEmptyHandle();

/// A reference to an object that reads as empty once the object is destroyed. Going through an empty handle throws
/// `Error`. Keep a handle wherever a reference outlives the frame; a plain pointer is good until the frame ends.
/// Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object), anchor_(object ? &object->GetAnchor() : nullptr) { Hold(); }
    template <std::derived_from<T> Derived>
    Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

    Handle(const Handle& other) : object_(other.object_), anchor_(other.anchor_) { Hold(); }
    Handle(Handle&& other) noexcept : object_(other.object_), anchor_(std::exchange(other.anchor_, nullptr)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(object_, other.object_);
        std::swap(anchor_, other.anchor_);
        return *this;
    }
    ~Handle() {
        if (anchor_) anchor_->Release();
    }

    T* Get() const { return anchor_ && anchor_->object ? object_ : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* object = Get();
        if (!object) ThrowEmptyHandle();
        return object;
    }

private:
    void Hold() {
        if (anchor_) ++anchor_->holders;
    }

    T* object_ = nullptr;
    Anchor* anchor_ = nullptr;
};

/// Wraps a function so that it does nothing once `object` is destroyed: the way to let a callback capture `this`.
template <class T, class Function>
auto WhileAlive(T* object, Function function) {
    // The return type names the function's type, not the parameter: GCC 12 refuses the conversion to a callback
    // type for a function with captures otherwise.
    return
        [handle = Handle<T>(object), function = std::move(function)](
            auto&&... args) -> decltype(void(std::declval<const Function&>()(std::forward<decltype(args)>(args)...))) {
            if (handle) function(std::forward<decltype(args)>(args)...);
        };
}

} // namespace tarsk::engine
