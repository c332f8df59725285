#pragma once

#include "client/core/Engine.h"

#include <deque>
#include <mutex>
#include <optional>

namespace tarsk {

/// The two queues of events on their way to the scripts: a key with bytes, and received messages of the
/// serial-number form. Any thread appends; the network manager takes them on the main thread. No other lock is taken
/// while this one is held.
class NetworkEvents final : public Shared<NetworkEvents> {
public:
    struct Event {
        int key = 0;
        /// None reaches scripts as nil.
        std::optional<Bytes> data;
    };
    struct NumberedEvent {
        int key = 0;
        int sn = 0;
        std::optional<Bytes> data;
    };

    void Add(int key, std::optional<Bytes> data);
    void Add(int key, int sn, std::optional<Bytes> data);
    /// The oldest, taken out of its queue.
    std::optional<Event> Take();
    std::optional<NumberedEvent> TakeNumbered();

private:
    std::mutex mutex_;
    std::deque<Event> events_;
    std::deque<NumberedEvent> numbered_;
};

} // namespace tarsk
