#pragma once

#include "engine/base/Service.h"
#include "engine/base/Value.h"

#include <string_view>

namespace tarsk::engine {

/// The phone's own classes, such as the plug-ins that ship inside the application, whose static methods are called
/// by class and method name. A call returns at once with its result.
///
/// The application owns it; `engine/device/desktop/` implements it.
class NativeClasses : public Service<NativeClasses> {
public:
    virtual ~NativeClasses() = default;

    /// Throws `Error` when there is no such class or method, or the arguments do not fit it.
    virtual Value CallStatic(std::string_view className, std::string_view method, const Values& arguments) = 0;

protected:
    NativeClasses() = default;
};

} // namespace tarsk::engine
