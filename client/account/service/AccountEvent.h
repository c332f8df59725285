#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tarsk {

/// An event of the account client: a list of subscribers that any thread may change, while raising it works on the
/// list as it was when the raise began. A subscription is named by the number that `Add` returns.
template <class... Args>
class AccountEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = std::uint64_t;

    Subscription Add(Handler handler) {
        const std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(list_ ? *list_ : List());
        next->push_back({++last_, std::move(handler)});
        list_ = std::move(next);
        return last_;
    }

    void Remove(Subscription subscription) {
        const std::lock_guard lock(mutex_);
        if (!list_) return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [&](const Entry& entry) { return entry.id == subscription; });
        list_ = next->empty() ? nullptr : std::move(next);
    }

    bool HasSubscribers() const { return Snapshot() != nullptr; }

    /// The subscribers of this moment, which a later change of the event leaves as they are.
    std::function<void(Args...)> Bound() const {
        return [list = Snapshot()](Args... args) { Call(list, args...); };
    }

    void operator()(Args... args) const { Call(Snapshot(), args...); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        const std::lock_guard lock(mutex_);
        return list_;
    }

    static void Call(const std::shared_ptr<const List>& list, Args... args) {
        if (!list) return;
        for (const Entry& entry : *list) entry.handler(args...);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    Subscription last_ = 0;
};

} // namespace tarsk
