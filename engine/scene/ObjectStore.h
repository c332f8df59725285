#pragma once

#include "engine/base/Service.h"
#include "engine/scene/Object.h"

namespace tarsk::engine {

/// Owns every `Object`, and carries out destruction at the end of the frame.
class ObjectStore final : public Service<ObjectStore> {
public:
    ~ObjectStore() { Clear(); }

    template <class T>
    T& Adopt(std::unique_ptr<T> object) {
        T& adopted = *object;
        Add(std::move(object));
        return adopted;
    }

    /// Destroys what is doomed and the assets that nothing holds, then frees all that was destroyed.
    void Collect();
    /// Destroys everything.
    void Clear();

    std::size_t Count() const { return objects_.size(); }
    /// Grows by one with every object made, for measuring what a frame makes.
    int MadeCount() const { return lastInstanceId_; }

    /// Every object of a class. It walks all objects, so it is not for every frame.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (T* match = dynamic_cast<T*>(object.get())) found.push_back(match);
        }
        return found;
    }

private:
    friend class Object;
    friend struct Anchor;

    void Add(std::unique_ptr<Object> object);
    void Doom(Object& object) { doomed_.emplace_back(&object); }
    void NoteUnheld(Object& object) { unheld_.emplace_back(&object); }
    void Bury(Object& object);
    void DestroyUnheld();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Handle<Object>> doomed_;
    std::vector<Handle<Object>> unheld_;
    std::vector<std::unique_ptr<Object>> destroyed_;
    int lastInstanceId_ = 0;
};

} // namespace tarsk::engine
