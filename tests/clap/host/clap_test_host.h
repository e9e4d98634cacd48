// The host object a test hands to create_plugin: it offers the params,
// state, log and thread-check extensions (each can be withheld) and records
// every call the plug-in makes on it.
#ifndef VT_TEST_CLAP_TEST_HOST_H
#define VT_TEST_CLAP_TEST_HOST_H

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "clap.h"

namespace vtclap {

// Which host extensions get_extension answers; withGetExtension false leaves
// the function pointer itself null.
struct HostOffers {
    bool params = true;
    bool state = true;
    bool log = true;
    bool threadCheck = true;
    bool withGetExtension = true;
};

class TestHost {
  public:
    explicit TestHost(HostOffers offers = {}, clap_version version = CLAP_VERSION_INIT);
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    const clap_host* host() const { return &host_; }

    // Every call the plug-in made on the host or its extensions.
    int calls() const { return calls_.load(); }
    // The extension ids asked for, in order.
    std::vector<std::string> extensionsAsked() const;
    // The flags of each params rescan, in order, and whether it came on the main thread.
    std::vector<uint32_t> rescans() const;
    bool rescansOnMainThread() const { return rescansOffMain_.load() == 0; }
    std::vector<std::pair<int32_t, std::string>> logs() const;

    // The thread is_main_thread answers true for: the constructing one,
    // unless a test moves it.
    std::thread::id mainThread;

  private:
    static const void* getExtension(const clap_host* host, const char* id);
    static void request(const clap_host* host);
    static void paramsRescan(const clap_host* host, uint32_t flags);
    static void paramsClear(const clap_host* host, clap_id id, uint32_t flags);
    static void paramsRequestFlush(const clap_host* host);
    static void stateMarkDirty(const clap_host* host);
    static void log(const clap_host* host, clap_log_severity severity, const char* msg);
    static bool isMainThread(const clap_host* host);
    static bool isAudioThread(const clap_host* host);
    static TestHost* of(const clap_host* host) { return static_cast<TestHost*>(host->host_data); }

    static const clap_host_params paramsTable_;
    static const clap_host_state stateTable_;
    static const clap_host_log logTable_;
    static const clap_host_thread_check threadCheckTable_;

    clap_host host_;
    HostOffers offers_;
    std::atomic<int> calls_{0};
    std::atomic<int> rescansOffMain_{0};
    mutable std::mutex mutex_;  // guards the lists: the plug-in may call from any thread
    std::vector<std::string> asked_;
    std::vector<uint32_t> rescans_;
    std::vector<std::pair<int32_t, std::string>> logs_;
};

}  // namespace vtclap

#endif
