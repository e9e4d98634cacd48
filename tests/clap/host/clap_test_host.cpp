/*
 * Acts as a CLAP host that hands out extension tables and records how the plug-in uses them. The
 * constructor stores the object in host_data and the callbacks get it back from there, so one set
 * of static tables serves every instance. Callbacks add to an atomic counter, and those that keep
 * a list append to it under the mutex. The list getters return copies taken under the same mutex,
 * so a test can read while another thread calls.
 */
#include "clap_test_host.h"

#include <cstring>

namespace vtclap {

const clap_host_params TestHost::paramsTable_ = {paramsRescan, paramsClear, paramsRequestFlush};
const clap_host_state TestHost::stateTable_ = {stateMarkDirty};
const clap_host_log TestHost::logTable_ = {log};
const clap_host_thread_check TestHost::threadCheckTable_ = {isMainThread, isAudioThread};

TestHost::TestHost(HostOffers offers, clap_version version)
    : mainThread(std::this_thread::get_id()), offers_(offers) {
    host_.clap_version = version;
    host_.host_data = this;
    host_.name = "vt test host";
    host_.vendor = "";
    host_.url = "";
    host_.version = "1.0";
    host_.get_extension = offers.withGetExtension ? getExtension : nullptr;
    host_.request_restart = request;
    host_.request_process = request;
    host_.request_callback = request;
}

std::vector<std::string> TestHost::extensionsAsked() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
}

std::vector<uint32_t> TestHost::rescans() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rescans_;
}

std::vector<std::pair<int32_t, std::string>> TestHost::logs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logs_;
}

const void* TestHost::getExtension(const clap_host* host, const char* id) {
    TestHost* self = of(host);
    self->calls_ += 1;
    {
        std::lock_guard<std::mutex> lock(self->mutex_);
        // Recorded before the lookup, so null ids and withheld extensions appear in the list too.
        // A null id becomes text because a std::string cannot be built from a null pointer.
        self->asked_.push_back(id ? id : "(null)");
    }
    if (!id) return nullptr;
    const HostOffers& o = self->offers_;
    if (o.params && std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &paramsTable_;
    if (o.state && std::strcmp(id, CLAP_EXT_STATE) == 0) return &stateTable_;
    if (o.log && std::strcmp(id, CLAP_EXT_LOG) == 0) return &logTable_;
    if (o.threadCheck && std::strcmp(id, CLAP_EXT_THREAD_CHECK) == 0) return &threadCheckTable_;
    return nullptr;
}

void TestHost::request(const clap_host* host) { of(host)->calls_ += 1; }

void TestHost::paramsRescan(const clap_host* host, uint32_t flags) {
    TestHost* self = of(host);
    self->calls_ += 1;
    // A call off the main thread is accepted but counted; a single one makes rescansOnMainThread
    // false for the rest of the object's life.
    if (std::this_thread::get_id() != self->mainThread) self->rescansOffMain_ += 1;
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->rescans_.push_back(flags);
}

void TestHost::paramsClear(const clap_host* host, clap_id, uint32_t) { of(host)->calls_ += 1; }

void TestHost::paramsRequestFlush(const clap_host* host) { of(host)->calls_ += 1; }

void TestHost::stateMarkDirty(const clap_host* host) { of(host)->calls_ += 1; }

void TestHost::log(const clap_host* host, clap_log_severity severity, const char* msg) {
    TestHost* self = of(host);
    self->calls_ += 1;
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->logs_.emplace_back(severity, msg ? msg : "(null)");
}

bool TestHost::isMainThread(const clap_host* host) {
    of(host)->calls_ += 1;
    return std::this_thread::get_id() == of(host)->mainThread;
}

bool TestHost::isAudioThread(const clap_host* host) {
    of(host)->calls_ += 1;
    // The exact opposite of isMainThread: every thread other than mainThread passes for an audio
    // thread.
    return std::this_thread::get_id() != of(host)->mainThread;
}

}  // namespace vtclap
