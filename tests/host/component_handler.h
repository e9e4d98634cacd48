// A host component handler that only counts what it is asked.
#ifndef VT_TEST_HOST_COMPONENT_HANDLER_H
#define VT_TEST_HOST_COMPONENT_HANDLER_H

#include <cstdint>

#include "host_object.h"
#include "vst3.h"

namespace vthost {

// Lives on the stack; the reference count starts at 1, held by the test, and
// nothing is freed at 0. queryInterface answers FUnknown and IComponentHandler.
class CountingHandler {
    detail::Bridge<Steinberg_Vst_IComponentHandler, CountingHandler> bridge_;

  public:
    CountingHandler();
    CountingHandler(const CountingHandler&) = delete;
    CountingHandler& operator=(const CountingHandler&) = delete;

    Steinberg_Vst_IComponentHandler* asInterface() { return &bridge_.iface; }

    uint32_t refCount = 1;
    int queryInterfaceCalls = 0;
    int addRefCalls = 0;
    int releaseCalls = 0;
    int beginEditCalls = 0;
    int performEditCalls = 0;
    int endEditCalls = 0;
    int restartComponentCalls = 0;

  private:
    static Steinberg_tresult queryInterface(void* self, const Steinberg_TUID iid, void** obj);
    static Steinberg_uint32 addRef(void* self);
    static Steinberg_uint32 release(void* self);
    static Steinberg_tresult beginEdit(void* self, Steinberg_Vst_ParamID id);
    static Steinberg_tresult performEdit(void* self, Steinberg_Vst_ParamID id,
                                         Steinberg_Vst_ParamValue valueNormalized);
    static Steinberg_tresult endEdit(void* self, Steinberg_Vst_ParamID id);
    static Steinberg_tresult restartComponent(void* self, Steinberg_int32 flags);

    static const Steinberg_Vst_IComponentHandlerVtbl vtbl_;
};

}  // namespace vthost

#endif
