#include "engine/device/Activity.h"

#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace tarsk::engine {

void Activity::Answer(std::string object, std::string operation, std::string text) {
    Dispatcher::Current().Post([object = std::move(object), operation = std::move(operation), text = std::move(text)] {
        // As on a phone, an answer to an object that is not there is lost.
        if (!Scene::Current().Find(object)) {
            Log::Warning("the activity's answer {} finds no object \"{}\"", operation, object);
            return;
        }
        Scene::Current().SendMessage(object, operation, text);
    });
}

} // namespace tarsk::engine
