/*
 * Gives a host context whose function table only keeps count. Each entry finds its object through
 * the owner pointer stored beside the interface, and a query for FUnknown goes through addRef, so
 * it raises two call counters and the reference count. Reaching zero frees nothing.
 */
#include "host_context.h"

namespace vthost {

namespace {
DummyContext* contextOf(void* self) { return detail::ownerOf<DummyContext, Steinberg_FUnknown>(self); }
}  // namespace

const Steinberg_FUnknownVtbl DummyContext::vtbl_ = {
    &DummyContext::queryInterface,
    &DummyContext::addRef,
    &DummyContext::release,
};

DummyContext::DummyContext() : bridge_{{&vtbl_}, this} {}

Steinberg_tresult DummyContext::queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    ++contextOf(self)->queryInterfaceCalls;
    return detail::answerQuery(iid, obj, self, {Steinberg_FUnknown_iid}, [self] { addRef(self); });
}

Steinberg_uint32 DummyContext::addRef(void* self) {
    DummyContext* c = contextOf(self);
    ++c->addRefCalls;
    return ++c->refCount;
}

Steinberg_uint32 DummyContext::release(void* self) {
    DummyContext* c = contextOf(self);
    ++c->releaseCalls;
    return --c->refCount;
}

}  // namespace vthost
