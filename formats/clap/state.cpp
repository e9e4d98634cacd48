// The saved state: the record every format writes (state_record.h), moved
// through the host's streams, which may move fewer bytes per call than
// asked. A load reads to the end, refuses what the record refuses (a length
// no record has, a malformed record, a NaN) with the values unchanged, stores
// the values read to each row's kind (clamped, a discrete row's on its grid)
// for the host to see and hands them to the audio thread; a change of any
// value makes the host read the values again. Read-only rows are the core's:
// saved as their default, left alone by a load.
#include "param_events.h"
#include "parameter_table.h"
#include "plugin.h"
#include "state_record.h"

namespace {

// Reads the whole stream, but no more than capacity bytes: the count read,
// or -1 for a failing stream, one that reports more than it was asked for,
// or one longer than capacity (which no record is).
int64_t readAll(const clap_istream* stream, unsigned char* buffer, int64_t capacity) {
    int64_t total = 0;
    for (;;) {
        // One byte beyond capacity is asked for, to see whether the stream ends there.
        const int64_t room = capacity + 1 - total;
        const int64_t n = stream->read(stream, buffer + total, static_cast<uint64_t>(room));
        if (n == 0) return total;
        if (n < 0 || n > room) return -1;
        total += n;
        if (total > capacity) return -1;
    }
}

bool writeAll(const clap_ostream* stream, const unsigned char* bytes, int64_t length) {
    int64_t done = 0;
    while (done < length) {
        const int64_t room = length - done;
        const int64_t n = stream->write(stream, bytes + done, static_cast<uint64_t>(room));
        if (n <= 0 || n > room) return false;
        done += n;
    }
    return true;
}

// True on the main thread, as far as the host can tell.
bool onMainThread(const clapPlugin* instance) {
    const clap_host_thread_check* check = instance->hostThreadCheck;
    return !check || !check->is_main_thread || check->is_main_thread(instance->host);
}

// The host reads every value again, not as automation. Only from the main
// thread: a host that loads state elsewhere breaks the interface's rules and
// is told so.
void askHostToRescanValues(const clapPlugin* instance) {
    const clap_host* host = instance->host;
    if (!onMainThread(instance)) {
        if (instance->hostLog && instance->hostLog->log)
            instance->hostLog->log(host, CLAP_LOG_HOST_MISBEHAVING, "state loaded outside the main thread");
        return;
    }
    if (instance->hostParams && instance->hostParams->rescan)
        instance->hostParams->rescan(host, CLAP_PARAM_RESCAN_VALUES);
}

bool stateSave(const clap_plugin* plugin, const clap_ostream* stream) {
    if (!stream || !stream->write) return false;
    const clapPlugin* instance = clapPluginRecord(plugin);
    float values[dataParameterCount];
    // A read-only row is saved as its default: the core's reading is no
    // setting, and a state saved again after a load stays the same bytes.
    parameterDefaults(values);
    for (int row = 0; row < dataParameterCount; ++row)
        if (parameterIsWritable(dataParameters[row]))
            values[row] = instance->shownValues[row].load(std::memory_order_relaxed);
    const stateTable table = stateTableOfPlugin();
    unsigned char record[stateRecordMaxSize];
    stateRecordEncode(table, values, record);
    return writeAll(stream, record, stateRecordSize(table));
}

bool stateLoad(const clap_plugin* plugin, const clap_istream* stream) {
    if (!stream || !stream->read) return false;
    unsigned char record[stateRecordMaxSize + 1];
    const int64_t length = readAll(stream, record, stateRecordMaxSize);
    float stored[dataParameterCount];
    if (length < 0 || !stateRecordDecode(stateTableOfPlugin(), record, length, true, stored)) return false;

    clapPlugin* instance = clapPluginRecord(plugin);
    bool changed = false;
    for (int row = 0; row < dataParameterCount; ++row) {
        if (!parameterIsWritable(dataParameters[row])) continue;  // the core's to give
        changed = changed || stored[row] != instance->shownValues[row].load(std::memory_order_relaxed);
        clapHandOver(instance, row, stored[row]);
    }
    if (changed) askHostToRescanValues(instance);
    return true;
}

}  // namespace

const clap_plugin_state clapPluginState = {stateSave, stateLoad};
