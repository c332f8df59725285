/*
 * Keeps one entry for each routine and runs it from wait to wait. Start runs a routine up to its
 * first wait, and Resume later steps the entries that are due. Stopping only marks an entry;
 * Resume drops the marked ones after its pass, so indexes hold while routines start and stop
 * others.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/scene/Clock.h"

namespace tarsk::engine {

// `due` runs inside Contain too, so a condition that throws ends its routine. `executing` covers
// it as well: a routine stopped from within is destroyed only after control has returned here.
void Scheduler::Step(Entry& entry, auto due) {
    const std::coroutine_handle<RoutinePromise> coroutine = entry.routine->coroutine_;
    RoutinePromise& promise = coroutine.promise();
    entry.executing = true;
    const bool succeeded = Contain([&] {
        if (!due() || entry.stopped) return;
        promise.waiting.resume();
        if (promise.failure) std::rethrow_exception(promise.failure);
        const Clock& clock = Clock::Current();
        entry.frame = clock.FrameCount();
        entry.time = promise.wait.kind_ == Wait::Kind::RealTime ? clock.RealTime() : clock.Time();
    });
    entry.executing = false;
    if (!succeeded || coroutine.done()) entry.stopped = true;
    if (entry.stopped) entry.routine.reset();
}

RoutineId Scheduler::Start(const Component& owner, Routine routine) {
    routine.coroutine_.promise().waiting = routine.coroutine_;
    const RoutineId id{++lastId_};
    entries_.push_back(std::make_unique<Entry>(Entry{std::make_unique<Routine>(std::move(routine)), &owner, id}));
    Step(*entries_.back(), [] { return true; });
    return id;
}

void Scheduler::StopWhere(auto matches) {
    // By index, since unwinding a routine may start another.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || !matches(entry)) continue;
        // Marked before unwinding, so a nested call passes over this entry.
        entry.stopped = true;
        if (!entry.executing) entry.routine.reset();
    }
}

void Scheduler::Stop(RoutineId id) {
    StopWhere([&](const Entry& entry) { return entry.id == id; });
}

void Scheduler::StopAll(const Component& owner) {
    StopWhere([&](const Entry& entry) { return entry.owner == &owner; });
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::ranges::any_of(entries_, [&](const auto& entry) { return entry->id == id && !entry->stopped; });
}

bool Scheduler::IsDue(const Entry& entry, Phase phase) {
    // Thirty steps of 1/30 s must make a second, however their sum was rounded.
    constexpr double kTolerance = 1e-5;
    const Clock& clock = Clock::Current();
    const Wait& wait = entry.routine->coroutine_.promise().wait;
    if (phase == Phase::EndOfFrame) return wait.kind_ == Wait::Kind::EndOfFrame;
    // In this phase a wait does not end in the frame in which it began, so even zero seconds last
    // until the next.
    if (entry.frame == clock.FrameCount()) return false;
    switch (wait.kind_) {
    case Wait::Kind::Frame: return true;
    // After 0.999995 s, a wait of 1 s is over, since 1.000005 is not below 1.
    case Wait::Kind::GameTime: return !(clock.Time() - entry.time + kTolerance < wait.seconds_);
    case Wait::Kind::RealTime: return !(clock.RealTime() - entry.time + kTolerance < wait.seconds_);
    case Wait::Kind::Condition: return wait.test_(wait.condition_);
    case Wait::Kind::EndOfFrame: break;
    }
    return false;
}

void Scheduler::Resume(Phase phase) {
    // The count is fixed first: a routine started during the pass has already had its first run in
    // Start.
    for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.stopped) Step(entry, [&] { return IsDue(entry, phase); });
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->stopped; });
}

} // namespace tarsk::engine
