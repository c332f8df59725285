#include "client/net/NetworkEvents.h"

namespace tarsk {

void NetworkEvents::Add(int key, std::optional<Bytes> data) {
    const std::lock_guard lock(mutex_);
    events_.push_back({key, std::move(data)});
}

void NetworkEvents::Add(int key, int sn, std::optional<Bytes> data) {
    const std::lock_guard lock(mutex_);
    numbered_.push_back({key, sn, std::move(data)});
}

std::optional<NetworkEvents::Event> NetworkEvents::Take() {
    const std::lock_guard lock(mutex_);
    if (events_.empty()) return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

std::optional<NetworkEvents::NumberedEvent> NetworkEvents::TakeNumbered() {
    const std::lock_guard lock(mutex_);
    if (numbered_.empty()) return std::nullopt;
    NumberedEvent event = std::move(numbered_.front());
    numbered_.pop_front();
    return event;
}

} // namespace tarsk
