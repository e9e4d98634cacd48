// Plumbing shared by the host-side objects: each one carries its interface
// record in a small bridge that also points back at the C++ object, so a
// function-table entry finds its object from the interface pointer alone.
#ifndef VT_TEST_HOST_HOST_OBJECT_H
#define VT_TEST_HOST_HOST_OBJECT_H

#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "vst3.h"

namespace vthost {
namespace detail {

template <class Interface, class Owner>
struct Bridge {
    Interface iface;  // first, so the interface pointer is the bridge's address
    Owner* owner;
};

// The object behind an interface pointer handed out from a Bridge.
template <class Owner, class Interface>
Owner* ownerOf(void* thisInterface) {
    static_assert(std::is_standard_layout<Bridge<Interface, Owner>>::value, "bridge layout");
    return static_cast<Bridge<Interface, Owner>*>(thisInterface)->owner;
}

// queryInterface as every host object answers it: the object's own interface
// pointer for any of the listed identifiers, with a reference added through
// addRef; null and kNoInterface for anything else.
template <class AddRef>
Steinberg_tresult answerQuery(const Steinberg_TUID iid, void** obj, void* self,
                              std::initializer_list<const char*> known, AddRef addRef) {
    if (obj == nullptr) return Steinberg_kInvalidArgument;
    for (const char* id : known) {
        if (iid != nullptr && std::memcmp(iid, id, sizeof(Steinberg_TUID)) == 0) {
            *obj = self;
            addRef();
            return Steinberg_kResultOk;
        }
    }
    *obj = nullptr;
    return Steinberg_kNoInterface;
}

}  // namespace detail
}  // namespace vthost

#endif
