#pragma once

#include "engine/scene/ObjectStore.h"

#include <string_view>

namespace tarsk::engine {

/// Data that objects share: a texture, a material, a template. An asset lives while a handle holds it, and goes at
/// the end of the first frame in which none does. Destroying it, as unloading its bundle does, ends it regardless.
class Asset : public Object {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    /// An asset inside this one, which a template names as "path#part". The empty name is the one that stands for
    /// the whole where an asset of this one's class is not wanted.
    virtual Object* Part(std::string_view /*name*/) { return nullptr; }

    static void Describe(auto& type) { type.Class("Engine.Asset", Extends<Object>); }

private:
    std::string name_;
};

template <std::derived_from<Asset> T, class... Args>
Handle<T> MakeAsset(Args&&... args) {
    T& asset = ObjectStore::Current().Adopt(std::make_unique<T>(std::forward<Args>(args)...));
    asset.GetAnchor().endsUnheld = true;
    return &asset;
}

} // namespace tarsk::engine
