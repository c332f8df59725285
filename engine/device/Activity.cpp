#include "engine/device/Activity.h"

#include "engine/base/Dispatcher.h"
#include "engine/scene/Scene.h"

namespace tarsk::engine {

void Activity::Answer(std::string object, std::string operation, std::string text) {
    Dispatcher::Current().Post([object = std::move(object), operation = std::move(operation), text = std::move(text)] {
        Scene::Current().SendMessage(object, operation, text);
    });
}

} // namespace tarsk::engine
