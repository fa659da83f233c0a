// Further fields of a class described elsewhere. A member whose type belongs to a higher layer, which the class's own
// file may not include, is described by that layer, beside its own classes:
//
//     REFLECT_MORE(Boat) {   // in the harbour's file, which knows the mooring that a boat holds
//         FIELD(Mooring);
//     }
//
// Such fields come before or after the class's own, as the files happen to start.
#pragma once

#include "platform/reflect/Reflect.h"

namespace Platform {

/// Runs `extend` on the class's description, at once if the class is described, or else as soon as it is.
void ExtendClass(const std::type_info& id, void (*extend)(ClassInfo&));

template<class T, void (*Describe)(ClassBuilder<T>&)>
bool ExtendClass() {
    ExtendClass(typeid(T), [](ClassInfo& info) {
        ClassBuilder<T> builder(info);
        Describe(builder);
    });
    return true;
}

} // namespace Platform

#define REFLECT_MORE(Class)                                                                                            \
    static void PLATFORM_UNIQUE(Describe)(::Platform::ClassBuilder<Class>&);                                           \
    [[maybe_unused]] static const bool PLATFORM_UNIQUE(extended) =                                                     \
        ::Platform::ExtendClass<Class, &PLATFORM_UNIQUE(Describe)>();                                                  \
    static void PLATFORM_UNIQUE(Describe)([[maybe_unused]] ::Platform::ClassBuilder<Class> & builder)
