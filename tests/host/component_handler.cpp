/*
 * Gives a plug-in a C-style handler whose calls land in static functions, each of which finds its
 * CountingHandler from the interface pointer and raises a public counter there. Edits and restarts
 * are answered with kResultOk and have no other effect.
 */
#include "component_handler.h"

namespace vthost {

namespace {
CountingHandler* handlerOf(void* self) {
    return detail::ownerOf<CountingHandler, Steinberg_Vst_IComponentHandler>(self);
}
}  // namespace

// Filled by position: beginEdit and endEdit share a signature, as do addRef and release, so a
// swapped pair would compile and miscount.
const Steinberg_Vst_IComponentHandlerVtbl CountingHandler::vtbl_ = {
    &CountingHandler::queryInterface,   &CountingHandler::addRef,      &CountingHandler::release,
    &CountingHandler::beginEdit,        &CountingHandler::performEdit, &CountingHandler::endEdit,
    &CountingHandler::restartComponent,
};

// The bridge keeps this object's address, so a copy would count into the original.
CountingHandler::CountingHandler() : bridge_{{&vtbl_}, this} {}

Steinberg_tresult CountingHandler::queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
    ++handlerOf(self)->queryInterfaceCalls;
    // The reference is taken through addRef, so it shows in addRefCalls too.
    return detail::answerQuery(iid, obj, self, {Steinberg_FUnknown_iid, Steinberg_Vst_IComponentHandler_iid},
                               [self] { addRef(self); });
}

Steinberg_uint32 CountingHandler::addRef(void* self) {
    CountingHandler* h = handlerOf(self);
    ++h->addRefCalls;
    return ++h->refCount;
}

Steinberg_uint32 CountingHandler::release(void* self) {
    CountingHandler* h = handlerOf(self);
    ++h->releaseCalls;
    // While no test writes the fields, refCount is 1 + addRefCalls - releaseCalls: balanced calls
    // leave 1.
    return --h->refCount;
}

Steinberg_tresult CountingHandler::beginEdit(void* self, Steinberg_Vst_ParamID) {
    ++handlerOf(self)->beginEditCalls;
    return Steinberg_kResultOk;
}

Steinberg_tresult CountingHandler::performEdit(void* self, Steinberg_Vst_ParamID, Steinberg_Vst_ParamValue) {
    ++handlerOf(self)->performEditCalls;
    return Steinberg_kResultOk;
}

Steinberg_tresult CountingHandler::endEdit(void* self, Steinberg_Vst_ParamID) {
    ++handlerOf(self)->endEditCalls;
    return Steinberg_kResultOk;
}

Steinberg_tresult CountingHandler::restartComponent(void* self, Steinberg_int32) {
    // The flags are dropped; only the number of requests is kept.
    ++handlerOf(self)->restartComponentCalls;
    return Steinberg_kResultOk;
}

}  // namespace vthost
