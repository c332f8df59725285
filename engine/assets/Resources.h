#pragma once

#include "engine/assets/Bundle.h"

namespace tarsk::engine {

/// The assets built into the application package, which are there before any content is.
class Resources final : public Service<Resources> {
public:
    static constexpr std::string_view kFileName = "resources.bundle";

    /// Opens a package's resources and decodes them all, on any thread: they are few, and what the first frames show.
    /// A package without the file has none. Throws `Error` when the file is damaged.
    static std::optional<Bundle::Prepared> Prepare(const Path& package);

    explicit Resources(std::optional<Bundle::Prepared> prepared);

    /// By its path under a game's resources folder, with or without extension. None when there is no such asset;
    /// throws `Error` when its content is bad.
    Asset* Load(std::string_view path) { return bundle_ ? bundle_->Load(path) : nullptr; }

    template <class T>
    T* LoadAs(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }

    static void Describe(auto& type) {
        type.Class("Engine.Resources");
        type.StaticMethod("Load", &Resources::Load);
    }

private:
    Handle<Bundle> bundle_;
};

} // namespace tarsk::engine
