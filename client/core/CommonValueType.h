/*
 * A component of plain fields with defaults, each registered under its own name so that it can be
 * reached from outside; it has no behaviour of its own.
 */
#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Values that a scene sets for its scripts to read; the client itself reads none of them.
class CommonValueType final : public Component {
public:
    // `True`, `False` and `Zero` are ordinary mutable fields, so their names hold only while
    // nobody assigns to them.
    bool True = true;
    bool False = false;
    int Zero = 0;
    std::string s1, s2, s3, s4;
    float f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0;

    // A new field needs its own line here, since nothing else in the class registers it.
    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.CommonValueType", Extends<Component>);
        type.Field("True", &CommonValueType::True);
        type.Field("False", &CommonValueType::False);
        type.Field("Zero", &CommonValueType::Zero);
        type.Field("s1", &CommonValueType::s1);
        type.Field("s2", &CommonValueType::s2);
        type.Field("s3", &CommonValueType::s3);
        type.Field("s4", &CommonValueType::s4);
        type.Field("f1", &CommonValueType::f1);
        type.Field("f2", &CommonValueType::f2);
        type.Field("f3", &CommonValueType::f3);
        type.Field("f4", &CommonValueType::f4);
        type.Field("i1", &CommonValueType::i1);
        type.Field("i2", &CommonValueType::i2);
        type.Field("i3", &CommonValueType::i3);
        type.Field("i4", &CommonValueType::i4);
    }
};

} // namespace tarsk
