/*
 * Takes an object from alive to destroyed and keeps its anchor in step. Destroy only marks and
 * queues the object, while DestroyNow retires it, empties its handles and passes it to the store,
 * which frees it later.
 */
#include "engine/scene/Object.h"

#include "engine/scene/ObjectStore.h"
#include "engine/scene/TypeInfo.h"

namespace tarsk::engine {

void Anchor::Released() {
    // The object itself counts as one holder, so 0 means that it and its handles are gone.
    if (holders == 0) {
        delete this;
    } else if (object && endsUnheld) {
        ObjectStore::Current().NoteUnheld(*object);
    }
}

void ThrowEmptyHandle() {
    throw Error("an object that is missing or destroyed was used");
}

Object::Object() : anchor_(new Anchor) {
    anchor_->object = this;
}

Object::~Object() {
    anchor_->object = nullptr;
    anchor_->Release();
}

const TypeInfo* Object::Type() const {
    return TypeInfo::Find(typeid(*this));
}

void Object::Destroy() {
    if (!CanBeDestroyed()) throw Error("this part of \"{}\" cannot be destroyed on its own", Name());
    if (IsDoomed()) return;
    state_ = State::Doomed;
    ObjectStore::Current().Doom(*this);
}

void Object::DestroyNow() {
    if (!CanBeDestroyed()) throw Error("this part of \"{}\" cannot be destroyed on its own", Name());
    if (IsRetiring()) return;
    // Set before Retire, so that a nested DestroyNow on the same object returns at once.
    state_ = State::Retiring;
    Retire();
    state_ = State::Destroyed;
    anchor_->object = nullptr;
    ObjectStore::Current().Bury(*this);
}

} // namespace tarsk::engine
