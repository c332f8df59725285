/*
 * Turns C++ descriptions of classes into functions that Lua can call. ScriptRecorder stores a
 * member's pointer or lambda in a stub userdata, next to a call function generated for its exact
 * type, and hands it to Registration as an overload candidate or a property accessor. When a
 * script calls, that function finds the object, and Invoke reads the arguments from the Lua stack,
 * calls the member and pushes the result. Class or Library comes before the members, which are
 * skipped while the Registration is inactive. Recorder and Registration share one Lua stack, so
 * the order of pushes matters.
 */
#pragma once

#include "client/script/Marshal.h"

#include <climits>

/// The reader of descriptions that binds a class into an interpreter when a script imports it. Every member becomes a
/// native function whose calls are resolved when this is compiled: the member pointer or lambda is kept beside the
/// function, and only overloads are chosen at run time.
namespace tarsk::script {

/// A native function and the member it calls, kept in a userdata that the function holds.
struct Stub {
    // Receives the stub's own address, from which FunctionOf recovers the member. It returns the
    // number of Lua results, like a lua_CFunction.
    int (*call)(lua_State* L, const void* stub);
};

// Adds the typed member behind the untyped head, so code that chooses among stubs needs to know
// only Stub.
template <class F>
struct StubOf : Stub {
    F function;
};

/// One form of an overloaded member.
struct Candidate {
    // Both limits count the object of an instance method as an argument. The maximum is INT_MAX
    // for a form that takes the rest of the arguments.
    int minArguments;
    int maxArguments;
    // Tests the types of the arguments on the stack of the current call without converting them
    // for the member.
    bool (*matches)(lua_State* L);
    // Points into a Lua userdata and does not keep it alive; a reference on the Lua side has to do
    // that.
    const Stub* stub;
};

/// Pushes a userdata holding `function`, which `call` can reach through the stub.
template <class F>
const Stub* PushStub(lua_State* L, int (*call)(lua_State*, const void*), F function) {
    // The userdata gets no metatable here and so no __gc: a destructor would not run when Lua
    // collects it.
    static_assert(std::is_trivially_destructible_v<F>, "a member is a pointer or a lambda without captures");
    auto* stub = static_cast<StubOf<F>*>(lua_newuserdata(L, sizeof(StubOf<F>)));
    new (stub) StubOf<F>{{call}, function};
    return stub;
}

// F must be exactly the type that PushStub stored, as nothing checks it at run time. The cast from
// a void pointer also relies on the Stub base lying at the start of StubOf.
template <class F>
const F& FunctionOf(const void* stub) {
    return static_cast<const StubOf<F>*>(stub)->function;
}

/// The native function of a member: chooses the form by count, then by type, and calls it.
int Dispatch(lua_State* L);
/// A native function that calls the one stub in its first upvalue.
int CallStub(lua_State* L);

template <class F>
using ParametersOf = typename engine::Signature<F>::Parameters;
template <class F>
using ResultOf = typename engine::Signature<F>::Result;

// Removes the first type of a list, which is the object in the parameters of an instance member.
// An empty list has no specialization and does not compile.
template <class List>
struct Drop;
template <class First, class... Rest>
struct Drop<engine::TypeList<First, Rest...>> {
    using Type = engine::TypeList<Rest...>;
};

/// The parameters that a static member takes from the script: without the object of a member pointer.
template <class F, bool OnCurrent = std::is_member_pointer_v<F>>
struct StaticArguments {
    using Type = ParametersOf<F>;
};
// For a pointer to a member function the object comes from Current(), so a member that takes an
// object and a float asks the script for the float alone.
template <class F>
struct StaticArguments<F, true> {
    using Type = typename Drop<ParametersOf<F>>::Type;
};

template <class List>
struct Count;
template <class... P>
struct Count<engine::TypeList<P...>> {
    static constexpr int kValue = sizeof...(P);
    static constexpr bool kRest = sizeof...(P) > 0 && (kTakesRest<P> || ...);
};

// Gives the holder for one parameter. `present` is false when the script passed fewer arguments;
// an explicit nil within the given ones counts as present and goes to Parameter's own Read.
template <class P>
typename Parameter<P>::Holder ReadParameter(lua_State* L, int index, bool present) {
    if constexpr (kTakesRest<P>) {
        engine::Values rest;
        // Takes everything from this index to the top, so a rest parameter belongs at the end of
        // the list. A nil among these arguments raises an error.
        for (int i = index, top = lua_gettop(L); i <= top; ++i) {
            if (lua_isnil(L, i)) luaL_argerror(L, i, "object expected, got nil");
            rest.push_back(Marshal<engine::Value>::Read(L, i));
        }
        return rest;
    } else {
        if (!present) {
            // A default holder has no object that a reference could bind to, so leaving out an
            // engine object passed by reference is an error.
            if constexpr (std::is_lvalue_reference_v<P> && EngineObject<Bare<P>>) {
                RaiseError(L, fmt::format("{} expected, got nil", ClassInfo<Bare<P>>().name));
            }
            return typename Parameter<P>::Holder();
        }
        return Parameter<P>::Read(L, index);
    }
}

// Turns a holder into what the member expects. The result may refer to the holder, which therefore
// has to outlive the call.
template <class P>
decltype(auto) PassParameter(typename Parameter<P>::Holder& holder) {
    if constexpr (kTakesRest<P>) {
        return static_cast<const engine::Values&>(holder);
    } else {
        return Parameter<P>::Pass(holder);
    }
}

/// Reads the arguments from `first` on, calls `function` (on `self` when there is one) and pushes its result.
template <class F, class... P>
int Invoke(lua_State* L, const F& function, auto* self, int first, engine::TypeList<P...>) {
    // With self at 1, `first` is 2. If two parameters are wanted and the top is 2, then given is 2
    // - 2 + 1 = 1: the first is read and the second gets its default holder.
    const int given = sizeof...(P) == 0 ? 0 : lua_gettop(L) - first + 1;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        // Braces guarantee evaluation from left to right, so the first bad argument is the one
        // reported. The tuple lives until the result has been pushed, which keeps references into
        // the holders valid.
        std::tuple<typename Parameter<P>::Holder...> holders{
            ReadParameter<P>(L, first + static_cast<int>(I), static_cast<int>(I) < given)...};
        const auto call = [&]() -> decltype(auto) {
            // A self of type std::nullptr_t* is a mark, chosen at compile time, for a function
            // without an object. It is not dereferenced.
            if constexpr (std::is_null_pointer_v<std::remove_pointer_t<decltype(self)>>) {
                return std::invoke(function, PassParameter<P>(std::get<I>(holders))...);
            } else {
                return std::invoke(function, *self, PassParameter<P>(std::get<I>(holders))...);
            }
        };
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return 0;
        } else {
            // `call` returns decltype(auto), so a reference reaches PushResult as a reference.
            return PushResult(L, call());
        }
    }
    (std::index_sequence_for<P...>());
}

// Checks types, not the count: surplus arguments do not make it fail, and limits on the number are
// kept in Candidate.
template <class... P>
bool Matches(lua_State* L, int first, engine::TypeList<P...>) {
    const int given = lua_gettop(L) - first + 1;
    int i = 0;
    [[maybe_unused]] const auto one = [&]<class Q>(std::type_identity<Q>) {
        const int index = first + i++;
        if constexpr (kTakesRest<Q>) {
            return true;
        } else {
            // `i` was already raised, so it is the parameter's place counted from 1. With first 2
            // and top 3, given is 2; a third parameter has i = 3 and passes as omitted.
            return i > given || Parameter<Q>::Is(L, index);
        }
    };
    // The fold goes from left to right and stops at the first mismatch, which keeps `i` in step
    // with the parameters.
    return (one(std::type_identity<P>()) && ...);
}

/// Where a static member's object comes from: `T::Current()` for a pointer to a non-static member, none otherwise.
template <class T, class F>
inline constexpr bool kOnCurrent = std::is_member_pointer_v<F>;

// Used in branches chosen at compile time, so a class needs a Current() only if it describes a
// static member through a member pointer. Current() has to return an lvalue.
template <class T>
auto& CurrentOf() {
    return T::Current();
}

/// Raised for an instance property of a missing target.
[[noreturn]] void RaiseMissingTarget(lua_State* L);

/// The target of a property at 1: none when it is missing or destroyed.
template <class T>
T* PropertyTarget(lua_State* L) {
    const Box* box = ToBox(L, 1);
    void* address = box ? box->Get() : nullptr;
    // Cast finds the T inside the object's real type. It is needed because a base can lie at
    // another address than the whole object, which a plain cast from void* would miss.
    void* cast = address ? box->type->Cast(address, ClassInfo<T>()) : nullptr;
    if (!cast) {
        // An object that exists but is no T gets the type error; without a box or an address the
        // target counts as missing. Both calls must not return, since the code below uses the
        // result.
        if (address) RaiseExpected(L, 1, ClassInfo<T>().name);
        RaiseMissingTarget(L);
    }
    return static_cast<T*>(cast);
}

struct Options {
    // How many parameters at the end of the list a script may leave out.
    int omittable = 0;
    // False hides the member from scripts.
    bool scripts = true;
};

// Picks the base class out of the options of Class by type, as an option carries its meaning in
// its type.
template <class Base>
struct IsBaseOption : std::false_type {};
template <class Base>
struct IsBaseOption<engine::BaseClass<Base>> : std::true_type {
    using Type = Base;
};

/// Fills the class table and metatable at the top of the stack.
class Registration {
public:
    enum class Form { Class, Library };

    explicit Registration(lua_State* L) : L_(L) {}

    /// Makes the tables at the class's path. The metatable's name is `name`.
    void BeginClass(std::string_view name, const engine::TypeInfo& type, std::string_view baseName, bool isObject);
    // Starts a table that holds functions without being a class with instances.
    void BeginLibrary(std::string_view name);
    /// Adds a form to a member; `push` has left the stub's userdata on the stack.
    void AddForm(const std::string& name, Candidate candidate);
    /// Adds a property's accessors: closures on the stack, getter below setter, or only one of them. The member
    /// functions call the stubs of ours directly.
    void AddProperty(const std::string& name, bool getter, bool setter, const Stub* getStub = nullptr,
                     const Stub* setStub = nullptr);
    void Finish();

    lua_State* State() const { return L_; }
    const std::string& Name() const { return name_; }
    bool Active() const { return active_; }

private:
    struct Member {
        std::string name;
        // Overloads recorded under one name are gathered here.
        std::vector<Candidate> candidates;
        std::vector<int> stubs;
    };

    lua_State* L_;
    Form form_ = Form::Class;
    std::string name_;
    // False at first, so members described before a Begin call, or after a class that is hidden
    // from scripts, are ignored.
    bool active_ = false;
    int base_ = 0;
    std::vector<Member> members_;
    int stubCount_ = 0;
};

/// Replaces the stub at the top with an accessor's closure on it, and gives the stub.
const Stub* PushAccessor(lua_State* L, std::string_view name, bool setter);

template <class T>
class ScriptRecorder {
public:
    // Keeps a reference to `out` and uses its Lua state, so the Registration has to outlive the
    // recorder.
    explicit ScriptRecorder(Registration& out) : out_(out), L(out.State()) {}

    void Class(std::string_view name, auto... options) {
        bool scripts = true;
        std::string_view baseName;
        (
            [&]<class O>(O) {
                if constexpr (IsBaseOption<O>::value) {
                    // RegisterType is called on the base rather than ClassInfo, so the base is
                    // registered by the time its name is used.
                    baseName = engine::RegisterType<typename IsBaseOption<O>::Type>().name;
                } else if constexpr (requires { O::kScripts; }) {
                    scripts = O::kScripts;
                }
            }(options),
            ...);
        // For a hidden class BeginClass is not called, so the Registration does not become active
        // through it, and the member functions below return early.
        if (scripts) out_.BeginClass(name, ClassInfo<T>(), baseName, EngineObject<T>);
    }
    void Library(std::string_view name) { out_.BeginLibrary(name); }

    // ---- Members of instances ----

    template <class Member, class Owner, class... O>
    void Field(std::string_view name, Member Owner::*field, O... options) {
        // Returns before anything is pushed, which keeps the stack unchanged for a hidden field.
        if (!Read(options...).scripts || !out_.Active()) return;
        PushStub(
            L,
            [](lua_State* S, const void* stub) {
                const auto member = FunctionOf<Member Owner::*>(stub);
                // Owner may be a base of T: the target is a T*, and ->* converts it to the owner
                // of the member.
                return PushResult(S, PropertyTarget<T>(S)->*member);
            },
            field);
        const Stub* getter = PushAccessor(L, name, false);
        const Stub* setter = nullptr;
        // A const field gets no setter, as the assignment would not compile.
        if constexpr (!std::is_const_v<Member>) {
            PushStub(
                L,
                [](lua_State* S, const void* stub) {
                    const auto member = FunctionOf<Member Owner::*>(stub);
                    T* target = PropertyTarget<T>(S);
                    // The arguments stand as in Lua's __newindex: target at 1, key at 2, value at
                    // 3. The converted value is kept in a local because Pass may refer to it.
                    auto value = Parameter<Member>::Read(S, 3);
                    target->*member = Member(Parameter<Member>::Pass(value));
                    return 0;
                },
                field);
            setter = PushAccessor(L, name, true);
        }
        // The getter was pushed first and so lies below the setter, the order that AddProperty
        // expects.
        out_.AddProperty(std::string(name), true, !std::is_const_v<Member>, getter, setter);
    }

    template <class Getter, class... Rest>
    void Property(std::string_view name, Getter getter, Rest... rest) {
        PropertyOf<false>(name, getter, rest...);
    }

    // F is a member function pointer, or a lambda whose first parameter is the object. Dropping
    // that parameter leaves what the script passes after self.
    template <class F, class... O>
    void Method(std::string_view name, F function, O... options) {
        const Options read = Read(options...);
        if (!read.scripts || !out_.Active()) return;
        using Parameters = ParametersOf<F>;
        using Arguments = typename Drop<Parameters>::Type;
        const Stub* stub = PushStub(
            L,
            [](lua_State* S, const void* data) {
                auto& self = ReadSelf<T>(S, ClassInfo<T>().name);
                // Self is at 1, so the arguments start at 2.
                return Invoke(S, FunctionOf<F>(data), &self, 2, Arguments());
            },
            function);
        // The 1 counts self in the limits. The matcher tests self too, so a call without a proper
        // object fits no form.
        AddForm<Arguments>(name, stub, read.omittable, 1,
                           [](lua_State* S) { return IsObject<T>(S, 1) && Matches(S, 2, Arguments()); });
    }

    // ---- Static members ----

    template <class Member, class... O>
    void StaticField(std::string_view name, Member field, O...) {
        if (!out_.Active()) return;
        using Value = std::remove_reference_t<decltype(StaticFieldOf(field))>;
        // StaticFieldOf is evaluated on every access, so a field of the current object follows
        // Current() when that changes.
        PushStub(
            L, [](lua_State* S, const void* stub) { return PushResult(S, StaticFieldOf(FunctionOf<Member>(stub))); },
            field);
        const Stub* getter = PushAccessor(L, name, false);
        const Stub* setter = nullptr;
        if constexpr (!std::is_const_v<Value>) {
            PushStub(
                L,
                [](lua_State* S, const void* stub) {
                    auto value = Parameter<Value>::Read(S, 3);
                    StaticFieldOf(FunctionOf<Member>(stub)) = Value(Parameter<Value>::Pass(value));
                    return 0;
                },
                field);
            setter = PushAccessor(L, name, true);
        }
        out_.AddProperty(std::string(name), true, !std::is_const_v<Value>, getter, setter);
    }

    template <class Getter, class... Rest>
    void StaticProperty(std::string_view name, Getter getter, Rest... rest) {
        PropertyOf<true>(name, getter, rest...);
    }

    template <class F, class... O>
    void StaticMethod(std::string_view name, F function, O... options) {
        const Options read = Read(options...);
        if (!read.scripts || !out_.Active()) return;
        using Arguments = typename StaticArguments<F>::Type;
        const Stub* stub = PushStub(
            L,
            [](lua_State* S, const void* data) {
                if constexpr (kOnCurrent<T, F>) {
                    return Invoke(S, FunctionOf<F>(data), &CurrentOf<T>(), 1, Arguments());
                } else {
                    // Free functions and lambdas without captures take no object; the typed null
                    // tells Invoke so.
                    return Invoke(S, FunctionOf<F>(data), static_cast<std::nullptr_t*>(nullptr), 1, Arguments());
                }
            },
            function);
        // There is no self, so it adds 0 to the limits and matching starts at argument 1.
        AddForm<Arguments>(name, stub, read.omittable, 0, [](lua_State* S) { return Matches(S, 1, Arguments()); });
    }

    template <class V>
    void Constant(std::string_view name, const V& value) {
        if (!out_.Active()) return;
        // The value is converted once, here, and kept as an upvalue. Later reads return that same
        // Lua value, without a stub.
        PushResult(L, value);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushcclosure(L, &ConstantValue, 2);
        out_.AddProperty(std::string(name), true, false);
    }

    template <class... P>
    void Constructor(engine::TypeList<P...>) {
        // The lambda captures nothing, as PushStub demands, and goes to the overload below, which
        // takes any function that makes the object.
        Constructor([](P... arguments) {
            if constexpr (EngineObject<T>) {
                static_assert(sizeof(T) == 0, "an engine object is made by a function");
            } else {
                // The script's object is held through a shared_ptr, so its lifetime is shared with
                // C++ code that copies the pointer.
                return std::make_shared<T>(std::forward<P>(arguments)...);
            }
        });
    }
    template <class F>
    requires(!std::is_same_v<F, engine::TypeList<>>) void Constructor(F function) {
        if (!out_.Active()) return;
        using Arguments = ParametersOf<F>;
        const Stub* stub = PushStub(
            L,
            [](lua_State* S, const void* data) {
                return Invoke(S, FunctionOf<F>(data), static_cast<std::nullptr_t*>(nullptr), 1, Arguments());
            },
            function);
        // Constructors are forms of one member named New, so several of them are overloads told
        // apart by count and type.
        AddForm<Arguments>("New", stub, 0, 0, [](lua_State* S) { return Matches(S, 1, Arguments()); });
    }

private:
    static int ConstantValue(lua_State* S) {
        lua_pushvalue(S, lua_upvalueindex(1));
        return 1;
    }

    // A pointer to a data member is applied to the current object; otherwise `field` is a plain
    // pointer to the static variable.
    template <class Member>
    static auto& StaticFieldOf(Member field) {
        if constexpr (std::is_member_object_pointer_v<Member>) {
            return CurrentOf<T>().*field;
        } else {
            return *field;
        }
    }

    // Recognizes options by type. One that is neither Omittable nor has kScripts changes nothing.
    static Options Read(auto... options) {
        Options read;
        (
            [&]<class O>(O option) {
                if constexpr (std::is_same_v<O, engine::Omittable>) {
                    read.omittable = option.count;
                } else if constexpr (requires { O::kScripts; }) {
                    read.scripts = O::kScripts;
                }
            }(options),
            ...);
        return read;
    }

    template <class Arguments>
    void AddForm(std::string_view name, const Stub* stub, int omittable, int self, bool (*matches)(lua_State*)) {
        constexpr int count = Count<Arguments>::kValue;
        constexpr bool rest = Count<Arguments>::kRest;
        // An instance method with two parameters, one of them omittable, gets a minimum of 1 + 2 -
        // 1 = 2 and a maximum of 1 + 2 = 3. A rest parameter may match nothing, so it lowers the
        // minimum by one and lifts the upper limit.
        out_.AddForm(std::string(name), Candidate{self + count - omittable - (rest ? 1 : 0),
                                                  rest ? INT_MAX : self + count, matches, stub});
    }

    // `rest` mixes options and a setter. What has a kScripts is an option; anything else is taken
    // for the setter.
    template <bool Static, class Getter, class... Rest>
    void PropertyOf(std::string_view name, Getter getter, Rest... rest) {
        // The options are read first and the setter is pushed later, since a hidden property must
        // leave nothing on the stack.
        bool scripts = true;
        (
            [&]<class O>(O) {
                if constexpr (requires { O::kScripts; }) scripts = O::kScripts;
            }(rest),
            ...);
        if (!scripts || !out_.Active()) return;
        PushStub(
            L,
            [](lua_State* S, const void* stub) {
                const Getter& get = FunctionOf<Getter>(stub);
                if constexpr (!Static) {
                    return PushResult(S, std::invoke(get, *PropertyTarget<T>(S)));
                } else if constexpr (kOnCurrent<T, Getter>) {
                    return PushResult(S, std::invoke(get, CurrentOf<T>()));
                } else {
                    return PushResult(S, std::invoke(get));
                }
            },
            getter);
        const Stub* getStub = PushAccessor(L, name, false);
        const Stub* setStub = nullptr;
        (
            [&]<class S>(S setter) {
                // A setter leaves its closure above the getter's. Pass at most one, because
                // AddProperty takes a single setter from the stack.
                if constexpr (!requires { S::kScripts; }) setStub = PushSetter<Static>(name, setter);
            }(rest),
            ...);
        out_.AddProperty(std::string(name), true, setStub != nullptr, getStub, setStub);
    }

    template <bool Static, class Setter>
    const Stub* PushSetter(std::string_view name, Setter setter) {
        PushStub(
            L,
            [](lua_State* S, const void* stub) {
                const Setter& set = FunctionOf<Setter>(stub);
                using Parameters = ParametersOf<Setter>;
                if constexpr (!Static) {
                    T* target = PropertyTarget<T>(S);
                    // Removes the key, so target, key and value become target and value. Invoke
                    // then starts at 2 and finds exactly one argument: 2 - 2 + 1.
                    lua_remove(S, 2);
                    return Invoke(S, set, target, 2, typename Drop<Parameters>::Type());
                } else if constexpr (kOnCurrent<T, Setter>) {
                    // Brings the stack to exactly three entries, filling a missing value with nil
                    // and cutting extras, so Invoke from 3 sees one argument: 3 - 3 + 1.
                    lua_settop(S, 3);
                    return Invoke(S, set, &CurrentOf<T>(), 3, typename Drop<Parameters>::Type());
                } else {
                    lua_settop(S, 3);
                    return Invoke(S, set, static_cast<std::nullptr_t*>(nullptr), 3, Parameters());
                }
            },
            setter);
        return PushAccessor(L, name, true);
    }

    Registration& out_;
    // The same state as the Registration's; what is pushed here is what AddForm and AddProperty
    // find on the stack.
    lua_State* L;
};

} // namespace tarsk::script
