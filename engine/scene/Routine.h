#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace tarsk::engine {

class Routine;
struct RoutinePromise;

/// What a routine awaits. Every wait but `Until` and `EndOfFrame` lasts at least into the next frame.
class Wait {
public:
    static Wait Frame() { return Wait(Kind::Frame); }
    /// Game time.
    static Wait Seconds(double seconds) { return Wait(Kind::GameTime, seconds); }
    static Wait RealSeconds(double seconds) { return Wait(Kind::RealTime, seconds); }
    /// Until the cameras have drawn.
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }

    /// Tests `condition` at once and then once a frame. It captures by reference: the routine's locals outlive it.
    template <class Condition>
    static auto Until(Condition condition) {
        // GCC 12 destroys such a temporary twice.
        static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference");
        return UntilTrue<Condition>(condition);
    }

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
    void await_resume() const {}

private:
    friend class Scheduler;
    friend struct RoutinePromise;

    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, Condition };

    template <class Condition>
    class UntilTrue {
    public:
        explicit UntilTrue(Condition condition) : condition_(condition) {}

        bool await_ready() { return condition_(); }
        void await_suspend(std::coroutine_handle<RoutinePromise> routine) {
            Wait wait(Kind::Condition);
            wait.condition_ = &condition_;
            wait.test_ = [](void* condition) -> bool { return (*static_cast<Condition*>(condition))(); };
            wait.await_suspend(routine);
        }
        void await_resume() const {}

    private:
        Condition condition_;
    };

    explicit Wait(Kind kind, double seconds = 0) : kind_(kind), seconds_(seconds) {}

    Kind kind_;
    double seconds_;
    void* condition_ = nullptr;
    bool (*test_)(void*) = nullptr;
};

/// Work that spans frames, written as a coroutine and run by `Component::StartRoutine`. A routine may await another,
/// which then runs inside it and passes its failure on. Parameters are taken by value: references would dangle.
/// A stopped routine is unwound where it waits, so its locals give back what they hold.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (coroutine_) coroutine_.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> caller) const;
    void await_resume() const;

private:
    friend class Scheduler;
    friend struct RoutinePromise;

    explicit Routine(std::coroutine_handle<RoutinePromise> coroutine) : coroutine_(coroutine) {}

    std::coroutine_handle<RoutinePromise> coroutine_;
};

struct RoutinePromise {
    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> routine) const noexcept {
            return routine.promise().caller;
        }
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr failure;
    /// The routine that was started. It records what it or a routine inside it waits for, and which one that is.
    RoutinePromise* outermost = this;
    Wait wait = Wait::Frame();
    std::coroutine_handle<> waiting;
};

inline void Wait::await_suspend(std::coroutine_handle<RoutinePromise> routine) const {
    routine.promise().outermost->wait = *this;
    routine.promise().outermost->waiting = routine;
}

inline std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<RoutinePromise> caller) const {
    coroutine_.promise().caller = caller;
    coroutine_.promise().outermost = caller.promise().outermost;
    return coroutine_;
}

inline void Routine::await_resume() const {
    if (coroutine_.promise().failure) std::rethrow_exception(coroutine_.promise().failure);
}

/// Names a started routine, to stop it. The default value names none.
enum class RoutineId : unsigned long long {};

} // namespace tarsk::engine
