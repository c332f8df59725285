#include "engine/scene/ObjectStore.h"

namespace tarsk::engine {

void ObjectStore::Add(std::unique_ptr<Object> object) {
    object->storeIndex_ = objects_.size();
    object->instanceId_ = ++lastInstanceId_;
    objects_.push_back(std::move(object));
}

void ObjectStore::Bury(Object& object) {
    std::unique_ptr<Object>& slot = objects_[object.storeIndex_];
    objects_.back()->storeIndex_ = object.storeIndex_;
    slot.swap(objects_.back());
    destroyed_.push_back(std::move(objects_.back()));
    objects_.pop_back();
}

void ObjectStore::Collect() {
    // Each stage can feed the others: a destroy step dooms more, and a destructor lets go of assets.
    while (!doomed_.empty() || !unheld_.empty() || !destroyed_.empty()) {
        for (const Handle<Object>& object : std::exchange(doomed_, {})) {
            if (object) object->DestroyNow();
        }
        DestroyUnheld();
        if (doomed_.empty()) std::exchange(destroyed_, {}).clear();
    }
}

void ObjectStore::DestroyUnheld() {
    // The list's own handle stands in for a holder, so an object is listed once and is unheld at two holders.
    for (const Handle<Object>& object : std::exchange(unheld_, {})) {
        if (object && object->GetAnchor().holders == 2) object->DestroyNow();
    }
}

void ObjectStore::Clear() {
    while (!objects_.empty()) {
        for (const auto& object : objects_) {
            if (object->CanBeDestroyed()) object->Destroy();
        }
        Collect();
    }
    Collect();
}

} // namespace tarsk::engine
