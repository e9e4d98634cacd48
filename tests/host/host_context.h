// A host context object that only counts calls, so a test can show the
// module keeps it without ever calling it.
#ifndef VT_TEST_HOST_HOST_CONTEXT_H
#define VT_TEST_HOST_HOST_CONTEXT_H

#include <cstdint>

#include "host_object.h"
#include "vst3.h"

namespace vthost {

// Lives on the stack; the reference count starts at 1, held by the test.
// queryInterface answers FUnknown only.
class DummyContext {
    detail::Bridge<Steinberg_FUnknown, DummyContext> bridge_;

  public:
    DummyContext();
    DummyContext(const DummyContext&) = delete;
    DummyContext& operator=(const DummyContext&) = delete;

    Steinberg_FUnknown* asInterface() { return &bridge_.iface; }

    uint32_t refCount = 1;
    int queryInterfaceCalls = 0;
    int addRefCalls = 0;
    int releaseCalls = 0;
    int totalCalls() const { return queryInterfaceCalls + addRefCalls + releaseCalls; }

  private:
    static Steinberg_tresult queryInterface(void* self, const Steinberg_TUID iid, void** obj);
    static Steinberg_uint32 addRef(void* self);
    static Steinberg_uint32 release(void* self);

    static const Steinberg_FUnknownVtbl vtbl_;
};

}  // namespace vthost

#endif
