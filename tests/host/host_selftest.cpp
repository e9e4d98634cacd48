// The fault injection of the host objects, which the behaviour tests take on
// trust: each option must do exactly what its name says and nothing more.
#include <gtest/gtest.h>

#include "memory_stream.h"
#include "parameter_changes.h"
#include "uids.h"

namespace {

using vthost::MemoryStream;
using vthost::ParameterChanges;

constexpr int32_t kUnset = -7;  // what an untouched count keeps

// One row: the faults to switch on, then what a single read of 8 bytes must leave in the caller's
// count and in the stream's position.
struct ReadCase {
    const char* name;
    int32_t maxReadPerCall;
    int64_t failReadAt;
    Steinberg_tresult readResult;
    bool leaveCountUnset;
    int32_t expectedCount;  // as the caller sees it
    int64_t expectedPosition;
};

TEST(MemoryStreamFaults, ReadFaultsChangeOnlyWhatTheyName) {
    // Three bytes lie ahead of position 1, so a plain read of 8 gives count 3 and ends at 4. With
    // failReadAt 3, 1 + 3 passes byte 3 and the count is cut to 3 - 1 = 2. With a cap of 2 as
    // well, the read ends exactly at 3, which does not pass it, so no failure arises.
    const ReadCase cases[] = {
        {"plain", -1, -1, Steinberg_kResultOk, false, 3, 4},
        {"short read", 2, -1, Steinberg_kResultOk, false, 2, 3},
        {"fails at byte 3", -1, 3, Steinberg_kResultFalse, false, 2, 3},
        {"fails past the bytes read", 2, 3, Steinberg_kResultOk, false, 2, 3},
        {"error code, full count", -1, -1, Steinberg_kResultFalse, false, 3, 4},
        {"count left unset", -1, -1, Steinberg_kResultOk, true, kUnset, 4},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stream for every row, so neither position nor recorded calls carry over.
        MemoryStream stream({1, 2, 3, 4}, 1);  // starts at byte 1
        stream.faults.maxReadPerCall = c.maxReadPerCall;
        stream.faults.failReadAt = c.failReadAt;
        stream.faults.readResult = c.readResult;
        stream.faults.leaveReadCountUnset = c.leaveCountUnset;
        uint8_t buffer[8] = {};
        // Preset to a value no read could store, so a count that was never written can be told
        // from a stored zero.
        int32_t count = kUnset;
        Steinberg_IBStream* s = stream.ibstream();
        EXPECT_EQ(s->lpVtbl->read(s, buffer, 8, &count), c.readResult);
        EXPECT_EQ(count, c.expectedCount);
        EXPECT_EQ(buffer[0], 2);
        EXPECT_EQ(stream.position, c.expectedPosition);
        // The size is recorded as asked, before any cap or fault clips it.
        EXPECT_EQ(stream.calls.readSizes, std::vector<int32_t>{8});
    }
}

TEST(MemoryStreamFaults, WriteFaultsChangeOnlyWhatTheyName) {
    MemoryStream stream;
    stream.faults.maxWritePerCall = 2;
    stream.faults.writeResult = Steinberg_kInvalidArgument;
    Steinberg_IBStream* s = stream.ibstream();
    uint8_t data[4] = {9, 8, 7, 6};
    int32_t count = kUnset;
    // The error code does not undo the write: the cap lets two of the four bytes through, and both
    // the count and the content show them.
    EXPECT_EQ(s->lpVtbl->write(s, data, 4, &count), Steinberg_kInvalidArgument);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t>{9, 8}));

    // Clears only the faults. Content, position 2 and the recorded calls stay, so the next write
    // appends after the first two bytes.
    stream.faults = {};
    stream.faults.leaveWriteCountUnset = true;
    count = kUnset;
    EXPECT_EQ(s->lpVtbl->write(s, data, 4, &count), Steinberg_kResultOk);
    EXPECT_EQ(count, kUnset);
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t>{9, 8, 9, 8, 7, 6}));
    // Both writes asked for 4, though the first one stored only 2.
    EXPECT_EQ(stream.calls.writeSizes, (std::vector<int32_t>{4, 4}));
}

TEST(MemoryStreamFaults, SeekFailsOnlyInTheChosenModeAndTellFailsAlone) {
    MemoryStream stream({1, 2, 3, 4, 5}, 2);
    stream.faults.failSeek = true;
    stream.faults.failSeekMode = Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd;
    stream.faults.seekFailResult = Steinberg_kNotImplemented;
    Steinberg_IBStream* s = stream.ibstream();
    int64_t where = -1;
    // The failing mode returns before anything is stored or moved, so where keeps -1 and the
    // position stays at 2.
    EXPECT_EQ(s->lpVtbl->seek(s, 0, Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd, &where),
              Steinberg_kNotImplemented);
    EXPECT_EQ(where, -1);
    EXPECT_EQ(stream.position, 2);
    // failSeek is still on, but this mode is not the chosen one: 2 + 1 gives 3. A null result
    // pointer is allowed.
    EXPECT_EQ(s->lpVtbl->seek(s, 1, Steinberg_IBStream_IStreamSeekMode_kIBSeekCur, nullptr),
              Steinberg_kResultOk);
    EXPECT_EQ(stream.position, 3);
    // Stops the test here if a call was not recorded, since the next lines index both entries.
    ASSERT_EQ(stream.calls.seekArgs.size(), 2u);
    EXPECT_TRUE(stream.calls.seekArgs[0].resultPointerGiven);
    EXPECT_FALSE(stream.calls.seekArgs[1].resultPointerGiven);

    EXPECT_EQ(s->lpVtbl->tell(s, &where), Steinberg_kResultOk);
    EXPECT_EQ(where, 3);
    stream.faults.failTell = true;
    where = -1;
    EXPECT_EQ(s->lpVtbl->tell(s, &where), Steinberg_kResultFalse);
    EXPECT_EQ(where, -1);
    // Calls that failed on purpose are counted like the others.
    EXPECT_EQ(stream.calls.seeks, 2);
    EXPECT_EQ(stream.calls.tells, 2);
}

TEST(MemoryStreamFaults, AnswersItsInterfacesAndNeverFreesItself) {
    MemoryStream stream;
    Steinberg_IBStream* s = stream.ibstream();
    // Starts non-null, so the null seen after the refused query must have been stored by it.
    void* obj = &stream;
    EXPECT_EQ(s->lpVtbl->queryInterface(s, Steinberg_Vst_IComponent_iid, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(s->lpVtbl->queryInterface(s, Steinberg_IBStream_iid, &obj), Steinberg_kResultOk);
    EXPECT_EQ(obj, s);
    // The count began at 1 and the successful query made it 2, so two releases give 1 and then 0.
    // The refused query added no reference.
    EXPECT_EQ(s->lpVtbl->release(s), 1u);
    EXPECT_EQ(s->lpVtbl->release(s), 0u);
    // Reading the object after its count reached 0 is valid because it lives on the stack and
    // release frees nothing.
    EXPECT_EQ(stream.calls.addRefs, 1);
    EXPECT_EQ(stream.calls.releases, 2);
}

// Reads every point of every queue the way a careful module would.
struct Walk {
    // Counts the queues that came back non-null, even those that then yield no point.
    int queuesSeen = 0;
    int pointsRead = 0;
};

// Goes through the list by the counts it reports, so a zero or negative count simply skips the
// loop.
Walk walk(Steinberg_Vst_IParameterChanges* list) {
    Walk w;
    const int32_t queues = list->lpVtbl->getParameterCount(list);
    for (int32_t i = 0; i < queues; ++i) {
        Steinberg_Vst_IParamValueQueue* q = list->lpVtbl->getParameterData(list, i);
        if (q == nullptr) continue;
        ++w.queuesSeen;
        const int32_t points = q->lpVtbl->getPointCount(q);
        for (int32_t p = 0; p < points; ++p) {
            int32_t offset = 0;
            double value = 0;
            // The first refused point ends this queue, before its id is asked for, so a failed
            // getPoint adds no id call.
            if (q->lpVtbl->getPoint(q, p, &offset, &value) != Steinberg_kResultOk) break;
            // The id itself is dropped; the call is made so that the test can count it.
            q->lpVtbl->getParameterId(q);
            ++w.pointsRead;
        }
    }
    return w;
}

TEST(ParameterChangesFaults, QueueOptionsHideExactlyTheirQueue) {
    ParameterChanges changes;
    // Ids run from 1 but indexes from 0: id 1 sits at index 0, and nullQueueAt(1) below hides id
    // 2.
    changes.addQueue(1).addPoint(0, 0.1).addPoint(8, 0.2);  // read in full
    changes.addQueue(2).addPoint(0, 0.3);                   // null at its index
    changes.addQueue(3).addPoint(0, 0.4).reportPointCount(0);
    changes.addQueue(4).addPoint(0, 0.5).reportPointCount(-1);
    changes.addQueue(5).addPoint(0, 0.6).failGetPoint();
    changes.addQueue(6).addPoint(0, 0.7).reportPointCount(3);  // claims more than it holds
    changes.nullQueueAt(1);

    const Walk w = walk(changes.asInterface());
    // Six queues less the null one. Those reporting 0 or -1 points still count as seen.
    EXPECT_EQ(w.queuesSeen, 5);
    EXPECT_EQ(w.pointsRead, 3);  // two from queue 1, the one real point of queue 6
    EXPECT_EQ(changes.queue(1).getPointCountCalls, 0);
    EXPECT_EQ(changes.queue(2).getPointCalls, 0);
    // Index 4 is id 5, whose only getPoint call fails and ends its walk.
    EXPECT_EQ(changes.queue(4).getPointCalls, 1);
    // Index 5 is id 6: point 0 succeeds, point 1 is refused, and the claimed third is never tried.
    EXPECT_EQ(changes.queue(5).getPointCalls, 2);
    // Two calls at index 0, one at index 4 and two at index 5; the other queues get none.
    EXPECT_EQ(changes.getPointCalls(), 2 + 1 + 2);
    // One id call for each point read successfully, hence 3 and not 5.
    EXPECT_EQ(changes.getParameterIdCalls(), 3);

    changes.reportParameterCount(-1);
    EXPECT_EQ(walk(changes.asInterface()).queuesSeen, 0);
    // One call for each of the two walks; the negative answer is counted too.
    EXPECT_EQ(changes.getParameterCountCalls, 2);
}

TEST(ParameterChangesFaults, OutputListReusesTheQueueOfAnId) {
    ParameterChanges out;
    Steinberg_Vst_IParameterChanges* list = out.asInterface();
    const Steinberg_Vst_ParamID id = 7;
    int32_t index = -1;
    Steinberg_Vst_IParamValueQueue* q = list->lpVtbl->addParameterData(list, &id, &index);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(index, 0);
    int32_t pointIndex = -1;
    EXPECT_EQ(q->lpVtbl->addPoint(q, 16, 0.5, &pointIndex), Steinberg_kResultOk);
    EXPECT_EQ(pointIndex, 0);
    // Asking again for id 7 must give back the same queue, so the list stays at one entry and the
    // point added at offset 16 is still in it.
    EXPECT_EQ(list->lpVtbl->addParameterData(list, &id, &index), q);
    EXPECT_EQ(out.queueCount(), 1);
    EXPECT_EQ(out.queue(0).points.size(), 1u);
}

TEST(Uids, HexIsInMemoryOrder) {
    // Two digits for each of the 16 bytes, lowest address first: eight zero bytes, then C0, with
    // 46 last.
    EXPECT_EQ(vthost::uidHex(Steinberg_FUnknown_iid), "0000000000000000C000000000000046");
    EXPECT_TRUE(vthost::sameUid(Steinberg_IBStream_iid, Steinberg_IBStream_iid));
    EXPECT_FALSE(vthost::sameUid(Steinberg_IBStream_iid, Steinberg_FUnknown_iid));
}

}  // namespace
