// Saved state from any bytes through a host stream that may misbehave: the
// component's setState and the controller's setComponentState, each checked
// against what it promises.
//
// Input: [path] [faults] [cap] [fail at] [seek mode] [start] [length]
//        [previous: 4] [stream bytes...]
//   path    bit 0 edition, bit 1 controller (else component),
//           bits 2-3 a write fault for the getState that follows
//   faults  bit 0 reads capped at [cap] bytes per call, bit 1 reads fail at
//           byte [fail at], bit 2 read count left unset, bit 3 read returns
//           an error with the full count, bit 4 seek fails ([seek mode] % 3:
//           any, set, end), bit 5 tell fails, bit 6 stream starts at [start],
//           bit 7 the stream claims the length [length] gives, whatever it holds
//   length  bits 0-5 n; bit 6 clear: n bytes; bit 6 set: 2^n bytes for n up
//           to 40, 2^31 + n - 52 above (2^31 - 11 to 2^31 + 11); bit 7:
//           reads give zeros past the held bytes up to the claimed length
//   previous  the value restored through a clean stream first
//
// Properties: the stream's claimed length decides alone whether there is a
// record (the component: exactly 4 bytes, or a versioned record's length of
// 12 + 8k bytes up to 64 values; the controller: 4 or more). The component
// reads the whole record in one read; the controller reads the first 4
// bytes, and only after a versioned record's marker the header's 8 and then
// the values, never past the claimed length. Each read must hand over every
// byte asked for; a short record of a non-NaN binary32, or a well-formed
// versioned record with no NaN under an id of the table, is accepted and its
// "Delay" value saved back, in the record the table writes, clamped to the
// row's range (the last "Delay" value of a versioned record, the default
// without one); everything else is refused and the value stays. The module asks the stream for those bytes and nothing else, and
// asks the heap for nothing a stream's length could size, whatever length
// the stream claims. The saved record, given to the controller, reads back as
// the same value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_host.h"
#include "fuzz_record.h"
#include "heap_counter.h"
#include "memory_stream.h"
#include "parameter_table.h"
#include "state_record.h"
#include "table_values.h"

namespace {

using vtfuzz::bitsOf;

// The component's clamp: binary32, NaN refused before it, -0 kept.
float clampRecord(float x) { return vttable::clampedMs(x); }

std::vector<uint8_t> record(float ms) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &ms, 4);
    return bytes;
}

// The largest single heap request a state load may make: far below any
// length a stream could set, above the test host's own bookkeeping.
constexpr size_t kSmallHeapRequest = 256;

struct StreamCase {
    vthost::StreamFaults faults;
    int64_t start = 0;
    std::vector<uint8_t> bytes;

    // The length seek and tell report.
    int64_t claimed() const {
        return faults.reportedLength >= 0 ? faults.reportedLength : static_cast<int64_t>(bytes.size());
    }
};

int64_t claimedLength(uint8_t code) {
    const int n = code & 63;
    if (!(code & 64)) return n;
    return n <= 40 ? int64_t(1) << n : (int64_t(1) << 31) + n - 52;
}

// Whether seek, tell and seek back answer kResultOk.
bool lengthTold(const vthost::StreamFaults& f) {
    auto seekFails = [&f](int32_t mode) {
        return f.failSeek && (f.failSeekMode == vthost::StreamFaults::kAnyMode || f.failSeekMode == mode);
    };
    return !(seekFails(Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd) || f.failTell ||
             seekFails(Steinberg_IBStream_IStreamSeekMode_kIBSeekSet));
}

bool versionedLength(int64_t length) {
    return length >= 12 && length <= 12 + 8 * 64 && (length - 12) % 8 == 0;
}

bool recordLength(int64_t length, bool controller) {
    return controller ? length >= 4 : length == 4 || versionedLength(length);
}

uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

// What a load owes: the bytes it must ask for, and whether it accepts, with
// the "Delay" value x. The stream is walked as the module reads it.
struct Outcome {
    int64_t asked = 0;
    bool accept = false;
    float x = 0.0f;
};

class StreamModel {
  public:
    explicit StreamModel(const StreamCase& s) : s_(s) {}

    // One read of n bytes at the position; true when all n came.
    bool read(int64_t n, Outcome* o) {
        const vthost::StreamFaults& f = s_.faults;
        o->asked += n;
        const int64_t held = static_cast<int64_t>(s_.bytes.size());
        const int64_t end = f.zerosUpToReportedLength ? std::max(held, f.reportedLength) : held;
        int64_t got = std::min(n, std::max<int64_t>(0, end - position_));
        if (f.maxReadPerCall >= 0) got = std::min<int64_t>(got, f.maxReadPerCall);
        if (f.failReadAt >= 0 && position_ + got > f.failReadAt)
            got = std::max<int64_t>(0, f.failReadAt - position_);
        for (int64_t i = 0; i < got; ++i)
            data_.push_back(position_ + i < held ? s_.bytes[static_cast<size_t>(position_ + i)] : 0);
        position_ += got;
        return !f.leaveReadCountUnset && got == n;
    }
    const std::vector<uint8_t>& data() const { return data_; }

  private:
    const StreamCase& s_;
    int64_t position_ = 0;
    std::vector<uint8_t> data_;
};

// A versioned record of size bytes in data: accepted when no value under an
// id of the table is a NaN; x the last "Delay" value, or the default without
// one.
bool versionedValue(const std::vector<uint8_t>& data, int64_t size, float* x) {
    *x = vttable::kDelayDefaultMs;
    for (int64_t at = 12; at < size; at += 8) {
        const uint32_t id = wordAt(data, static_cast<size_t>(at));
        if (parameterIndexFromId(id) < 0) continue;
        float v;
        std::memcpy(&v, data.data() + at + 4, 4);
        if (std::isnan(v)) return false;
        if (id == vttable::kDelayId) *x = v;
    }
    return true;
}

// The size a versioned header gives, or -1.
int64_t headerSize(const std::vector<uint8_t>& data) {
    if (wordAt(data, 0) != stateRecordMarker || wordAt(data, 4) != 1 || wordAt(data, 8) > 64) return -1;
    return 12 + 8 * static_cast<int64_t>(wordAt(data, 8));
}

Outcome expected(const StreamCase& s, bool controller) {
    Outcome o;
    const int64_t length = s.claimed();
    if (!lengthTold(s.faults) || !recordLength(length, controller)) return o;
    StreamModel stream(s);
    if (!controller) {
        if (!stream.read(length, &o)) return o;
        const std::vector<uint8_t>& data = stream.data();
        if (length == 4) {
            std::memcpy(&o.x, data.data(), 4);
            o.accept = !std::isnan(o.x);
        } else {
            o.accept = headerSize(data) == length && versionedValue(data, length, &o.x);
        }
        return o;
    }
    if (!stream.read(4, &o)) return o;
    if (length < 12 || wordAt(stream.data(), 0) != stateRecordMarker) {
        std::memcpy(&o.x, stream.data().data(), 4);
        o.accept = !std::isnan(o.x);
        return o;
    }
    // The marker read as a short record is a NaN: refused unless the
    // versioned record holds.
    if (!stream.read(8, &o)) return o;
    const int64_t size = headerSize(stream.data());
    if (size < 0 || size > length) return o;
    if (!stream.read(size - 12, &o)) return o;
    o.accept = versionedValue(stream.data(), size, &o.x);
    return o;
}

StreamCase readStreamCase(vtfuzz::ByteReader& in) {
    StreamCase s;
    const uint8_t faults = in.byte();
    const uint8_t cap = in.byte(), failAt = in.byte(), seekMode = in.byte(), start = in.byte();
    const uint8_t length = in.byte();
    if (faults & 1) s.faults.maxReadPerCall = cap;
    if (faults & 2) s.faults.failReadAt = failAt;
    s.faults.leaveReadCountUnset = (faults & 4) != 0;
    if (faults & 8) s.faults.readResult = Steinberg_kResultFalse;
    if (faults & 16) {
        s.faults.failSeek = true;
        const int32_t modes[] = {vthost::StreamFaults::kAnyMode, Steinberg_IBStream_IStreamSeekMode_kIBSeekSet,
                                 Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd};
        s.faults.failSeekMode = modes[seekMode % 3];
    }
    s.faults.failTell = (faults & 32) != 0;
    if (faults & 64) s.start = start;
    if (faults & 128) {
        s.faults.reportedLength = claimedLength(length);
        s.faults.zerosUpToReportedLength = (length & 128) != 0;
    }
    return s;
}

// Asked for the record's bytes and no others, whatever the stream claims.
void checkReads(const vthost::MemoryStream& stream, const StreamCase& s, int64_t needed) {
    int64_t asked = 0;
    for (int32_t n : stream.calls.readSizes) {
        VT_FUZZ_CHECK(n >= 0, "read of %d bytes", n);
        asked += n;
    }
    VT_FUZZ_CHECK(asked == needed, "asked for %lld bytes of a stream claiming %lld; %lld needed",
                  static_cast<long long>(asked), static_cast<long long>(s.claimed()),
                  static_cast<long long>(needed));
}

// One state load, with the heap watched while it runs.
template <class Load>
Steinberg_tresult loadWatched(const StreamCase& s, Load&& load) {
    vthost::heapCountStart();
    const Steinberg_tresult r = load();
    vthost::heapCountStop();
    const size_t largest = vthost::heapLargestRequest();
    VT_FUZZ_CHECK(largest < kSmallHeapRequest, "a heap request of %zu bytes for a stream claiming %lld",
                  largest, static_cast<long long>(s.claimed()));
    return r;
}

// A stream whose write takes what the fault allows.
void applyWriteFault(vthost::StreamFaults& f, int kind) {
    if (kind == 1) f.maxWritePerCall = 2;
    if (kind == 2) f.leaveWriteCountUnset = true;
    if (kind == 3) f.writeResult = Steinberg_kResultFalse;  // with the full count
}

float savedBy(vtfuzz::Component& plugin, int writeFault) {
    vthost::MemoryStream out;
    applyWriteFault(out.faults, writeFault);
    const Steinberg_tresult r = plugin.c().getState(plugin.component, out.ibstream());
    const bool whole = writeFault != 1 && writeFault != 2;
    VT_FUZZ_CHECK(r == (whole ? Steinberg_kResultOk : Steinberg_kResultFalse), "getState answered %d", r);
    VT_FUZZ_CHECK(out.calls.writes == 1, "getState wrote %d times", out.calls.writes);
    if (!whole) {
        // Judge the value by a clean save instead.
        return savedBy(plugin, 0);
    }
    return vtfuzz::delayOfSaved(out.bytes);
}

// The controller takes the component's record as the same value.
void checkControllerReads(const vtfuzz::Edition& edition, float ms) {
    vtfuzz::Controller controller(edition);
    vthost::MemoryStream stream(record(ms));
    VT_FUZZ_CHECK(controller.ec().setComponentState(controller.controller, stream.ibstream()) ==
                      Steinberg_kResultOk,
                  "controller refused the component's record");
    const double normalized = controller.ec().getParamNormalized(controller.controller, vtfuzz::kDelayId);
    VT_FUZZ_CHECK(normalized == vttable::normalizedFromMs(ms), "controller reads %.17g for %.9g ms",
                  normalized, static_cast<double>(ms));
}

void fuzzComponent(const vtfuzz::Edition& edition, float previous, StreamCase& s, int writeFault) {
    vtfuzz::Component plugin(edition);
    vthost::MemoryStream first(record(previous));
    const bool previousTaken = plugin.c().setState(plugin.component, first.ibstream()) == Steinberg_kResultOk;
    VT_FUZZ_CHECK(previousTaken == !std::isnan(previous), "clean record of %a refused or NaN taken",
                  static_cast<double>(previous));
    const float before = previousTaken ? clampRecord(previous) : vttable::kDelayDefaultMs;

    vthost::MemoryStream stream(s.bytes, s.start);
    stream.faults = s.faults;
    const Outcome owed = expected(s, false);
    const bool accept = owed.accept;
    const float x = owed.x;
    const Steinberg_tresult r =
        loadWatched(s, [&] { return plugin.c().setState(plugin.component, stream.ibstream()); });
    VT_FUZZ_CHECK(r == (accept ? Steinberg_kResultOk : Steinberg_kResultFalse),
                  "setState of %zu bytes claiming %lld answered %d", s.bytes.size(),
                  static_cast<long long>(s.claimed()), r);
    checkReads(stream, s, owed.asked);

    const float want = accept ? clampRecord(x) : before;
    const float saved = savedBy(plugin, writeFault);
    VT_FUZZ_CHECK(bitsOf(saved) == bitsOf(want), "saved %a, want %a", static_cast<double>(saved),
                  static_cast<double>(want));
    checkControllerReads(edition, saved);
}

void fuzzController(const vtfuzz::Edition& edition, float previous, StreamCase& s) {
    vtfuzz::Controller controller(edition);
    const auto& ec = controller.ec();
    vthost::MemoryStream first(record(previous));
    const bool previousTaken =
        ec.setComponentState(controller.controller, first.ibstream()) == Steinberg_kResultOk;
    VT_FUZZ_CHECK(previousTaken == !std::isnan(previous), "clean record refused or NaN taken");
    const double before =
        previousTaken ? vttable::normalizedFromMs(clampRecord(previous)) : vttable::kDelayDefaultNormalized;

    vthost::MemoryStream stream(s.bytes, s.start);
    stream.faults = s.faults;
    const Outcome owed = expected(s, true);
    const bool accept = owed.accept;
    const float x = owed.x;
    const Steinberg_tresult r =
        loadWatched(s, [&] { return ec.setComponentState(controller.controller, stream.ibstream()); });
    VT_FUZZ_CHECK(r == (accept ? Steinberg_kResultOk : Steinberg_kResultFalse),
                  "setComponentState of %zu bytes claiming %lld answered %d", s.bytes.size(),
                  static_cast<long long>(s.claimed()), r);
    checkReads(stream, s, owed.asked);

    const double want = accept ? vttable::normalizedFromMs(clampRecord(x)) : before;
    const double got = ec.getParamNormalized(controller.controller, vtfuzz::kDelayId);
    VT_FUZZ_CHECK(bitsOf(got) == bitsOf(want), "controller holds %a, want %a", got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtfuzz::ByteReader in(data, size);
    const uint8_t path = in.byte();
    StreamCase s = readStreamCase(in);
    const float previous = in.raw<float>();
    s.bytes.assign(in.rest(), in.rest() + in.left());

    const vtfuzz::Edition& edition = vtfuzz::edition(path & 1);
    if (path & 2)
        fuzzController(edition, previous, s);
    else
        fuzzComponent(edition, previous, s, (path >> 2) & 3);
    return 0;
}
