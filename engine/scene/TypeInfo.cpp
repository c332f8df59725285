/*
 * Keeps a registry of described classes and uses the descriptions to load and copy members and to
 * call operations by name. `Register` fills the indexes that the `Find` functions read. Loading
 * and copying go from the base class to the derived one, while operations are looked up from the
 * derived class to the base. Members and operations work on a pointer to the class that describes
 * them, so the instance pointer is converted on the way.
 */
#include "engine/scene/TypeInfo.h"

#include "engine/scene/Object.h"
#include "engine/scene/Source.h"

#include <algorithm>
#include <typeindex>

namespace tarsk::engine {
namespace {

/// Filled before an application starts and constant afterwards, so it may outlive any of them.
struct Registry {
    // Infos are held by address and the name keys are views, so both the infos and their text must
    // outlive the registry's use.
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, const TypeInfo*> byName;
    /// None for a name that several classes end in.
    std::unordered_map<std::string_view, const TypeInfo*> byShortName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Null both for a missing key and for one stored with null, so an ambiguous short name looks like
// an unknown one.
const TypeInfo* Lookup(const auto& map, const auto& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

bool HasMember(const TypeInfo& type, std::string_view name) {
    return std::ranges::count(type.members, name, &TypeInfo::Member::name) > 0 ||
           (type.base && HasMember(*type.base, name));
}

void LoadKnownMembers(const TypeInfo& type, void* instance, const Source& source) {
    // A name described in both classes is loaded twice, the derived one last.
    if (type.base) LoadKnownMembers(*type.base, type.toBase(instance), source);
    for (const TypeInfo::Member& member : type.members) {
        if (const auto value = source.Find(member.name)) value->Attribute([&] { member.load(instance, *value); });
    }
}

std::pair<const TypeInfo*, const TypeInfo::Operation*> FindOperation(const Object& object, std::string_view name) {
    // The most derived match wins. Its class is returned too, because `call` needs a pointer to
    // that class.
    for (const TypeInfo* type = object.Type(); type; type = type->base) {
        const auto found = std::ranges::find(type->operations, name, &TypeInfo::Operation::name);
        if (found != type->operations.end()) return {type, &*found};
    }
    return {};
}

} // namespace

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const TypeInfo* type = Lookup(TheRegistry().byName, name);
    return type ? type : Lookup(TheRegistry().byShortName, name);
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    return Lookup(TheRegistry().byType, std::type_index(type));
}

const std::vector<const TypeInfo*>& TypeInfo::All() {
    return TheRegistry().all;
}

void TypeInfo::Register(const TypeInfo& info, const std::type_info& type) {
    Registry& registry = TheRegistry();
    if (!registry.byName.emplace(info.name, &info).second) throw Error("two classes are described as {}", info.name);
    const auto [entry, unique] = registry.byShortName.emplace(info.ShortName(), &info);
    // The entry stays as null instead of being erased, so that a third class with the same ending
    // cannot claim the name.
    if (!unique) entry->second = nullptr;
    registry.byType.emplace(type, &info);
    registry.all.push_back(&info);
}

void LoadMembers(const TypeInfo& type, void* instance, const Source& source, std::string_view ownKey) {
    // Every name is checked before the first member is set.
    for (const std::string_view name : source.MemberNames()) {
        if ((ownKey.empty() || name != ownKey) && !HasMember(type, name)) {
            source.Fail(fmt::format("{} has no field \"{}\"", type.ShortName(), name));
        }
    }
    LoadKnownMembers(type, instance, source);
}

void LoadMembers(Object& object, const Source& source, std::string_view ownKey) {
    if (!object.Type()) source.Fail("its class is not registered");
    // The cast to `void*` gives the address of the complete object, which may differ from that of
    // its `Object` part.
    LoadMembers(*object.Type(), dynamic_cast<void*>(&object), source, ownKey);
}

void CopyMembers(const TypeInfo& type, void* from, void* to, const Copies& copies) {
    if (type.base) CopyMembers(*type.base, type.toBase(from), type.toBase(to), copies);
    for (const TypeInfo::Member& member : type.members) member.copy(from, to, copies);
}

void CopyMembers(Object& from, Object& to, const Copies& copies) {
    // The type of `from` describes both objects, so `to` must be of the same class. An
    // unregistered class copies nothing.
    if (from.Type()) CopyMembers(*from.Type(), dynamic_cast<void*>(&from), dynamic_cast<void*>(&to), copies);
}

bool HasOperation(const Object& object, std::string_view name) {
    return FindOperation(object, name).second != nullptr;
}

void CallOperation(Object& object, std::string_view name, const Value& argument) {
    const auto [type, operation] = FindOperation(object, name);
    if (operation) operation->call(object.Type()->Cast(dynamic_cast<void*>(&object), *type), argument);
}

} // namespace tarsk::engine
