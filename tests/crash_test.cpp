// A run killed (SIGKILL) at any moment while it saves: the events file keeps
// whole records, each a version some save wrote, and at most a fragment of a
// last record, which the next start reads as deleted and the next new event
// writes over; no record is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "store/events_file.h"
#include "store_test_support.h"
#include "test_support.h"

namespace se {
namespace {

using namespace test::keys;
using product::sampleEvent;
using test::readBytes;
using test::TestProduct;

constexpr std::size_t R = EventRecordSize;

// One save cycle, again and again: a new event is keyed and saved, its goal
// hours changed and saved again, and then it is deleted. Every event gets a
// name of its own.
void pushSaveCycle(VirtualPlatform& p, int number) {
    p.pushKey(F3);
    std::string name = "Crash " + std::to_string(number);
    p.typeText(name);
    for (Key key : repeated(Tab, 4)) p.pushKey(key);
    p.typeText("09121990");
    p.typeText("10   K");  // the cursor is now in the goal hours
    p.pushKey(CtrlS);
    p.typeText("1");
    p.pushKey(CtrlS);
    p.pushKeys({F10, Enter});
}

class EndlessSaves : public VirtualPlatform {
public:
    EndlessSaves(std::filesystem::path root, int firstNumber)
        : VirtualPlatform(std::move(root)), next_(firstNumber) {}
    Key waitKey() override {
        if (keysLeft() == 0) pushSaveCycle(*this, next_++);
        return VirtualPlatform::waitKey();
    }

private:
    int next_;
};

// Records the bytes of every record write.
class WriteLog : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) override {
        writes.emplace_back(static_cast<const char*>(buffer), size);
        return VirtualPlatform::writeAt(file, offset, buffer, size);
    }
    std::vector<std::string> writes;
};

// A record with its name blanked: the versions of every cycle then look alike.
std::string withoutName(std::string record) {
    record.replace(3, 50, std::string(50, ' '));
    return record;
}

void makeProduct(TestProduct& product) {
    product.contents.participants.push_back({'w', 'k', "Other", "Olga"});
    product.contents.events = {
        sampleEvent(1, "Kept early", 1, 5, 1990, 3.1f, 'M'),
        sampleEvent(2, "Not mine", 1, 6, 1990, 10, 'K'),
        sampleEvent(1, "Kept late", 3, 10, 1995, 10, 'K'),
    };
    product.make();
}

// How many kills a run of the test makes: SE_CRASH_KILLS, or a short run.
int killsToMake() {
    const char* wanted = std::getenv("SE_CRASH_KILLS");
    return wanted != nullptr ? std::max(1, std::atoi(wanted)) : 40;
}

TEST(Crash, AKilledSaveLeavesWholeRecordsAndTheNextStartLosesNone) {
    // The three versions one cycle writes, from a run that is not killed.
    TestProduct reference;
    makeProduct(reference);
    WriteLog logged(reference.dir.path());
    pushSaveCycle(logged, 1);
    test::runScripted(logged);
    ASSERT_EQ(logged.writes.size(), 3u) << "the cycle did not save, save again and delete";
    std::set<std::string> versions;
    for (const std::string& version : logged.writes) versions.insert(withoutName(version));
    ASSERT_EQ(versions.size(), 3u);
    // An event a kill left saved is deleted by the next start as it stands.
    for (std::string deleted : std::vector<std::string>(versions.begin(), versions.end())) {
        deleted[0] = 'd';
        versions.insert(deleted);
    }

    TestProduct product;
    makeProduct(product);
    const std::string seeded = readBytes(product.file("tlxse.db2"));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

    const int kills = killsToMake();
    std::size_t written = 0;
    int fragments = 0;  // kills that left a part of a record
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round starts again from the kept events alone.
        std::ofstream(product.file("tlxse.db2"), std::ios::binary | std::ios::trunc) << seeded;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EndlessSaves p(product.dir.path(), round * 100000);
            runProgram(p);  // never ends: the keys never run out
            ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself, status " << WEXITSTATUS(status);

        const std::string bytes = readBytes(product.file("tlxse.db2"));
        ASSERT_GE(bytes.size(), seeded.size());
        ASSERT_EQ(bytes.substr(0, seeded.size()), seeded) << "a record that was there before changed";
        const std::size_t whole = bytes.size() / R;
        if (bytes.size() % R != 0) ++fragments;
        std::vector<std::size_t> leftActive;
        for (std::size_t n = seeded.size() / R + 1; n <= whole; ++n) {
            const std::string record = bytes.substr((n - 1) * R, R);
            ASSERT_EQ(versions.count(withoutName(record)), 1u) << "record " << n << " is no version a save wrote";
            if (record[0] == 'a') leftActive.push_back(n);
        }
        // A kill between the save and the delete leaves the event saved.
        ASSERT_LE(leftActive.size(), 1u);
        written += whole - seeded.size() / R;

        // The next start shows it between the two kept events, and deletes it.
        VirtualPlatform next(product.dir.path());
        if (!leftActive.empty()) next.pushKeys({F8, F10, Enter});
        next.pushKey(Esc);
        std::optional<ProgramOutcome> outcome = test::runScripted(next);
        ASSERT_TRUE(outcome.has_value());
        ASSERT_EQ(outcome->status, 0) << outcome->report;
        if (!leftActive.empty()) {
            ASSERT_EQ(readBytes(product.file("tlxse.db2"))[(leftActive[0] - 1) * R], 'd');
        }
    }

    // The kept events are all there, and a new event would complete the
    // file, over a fragment if the last kill left one.
    test::FormBench last;
    std::filesystem::copy_file(product.file("tlxse.db2"), last.eventsPath());
    last.load();
    EXPECT_EQ(last.eventRecordNos(), (std::vector<int>{1, 3}));
    const auto wholeRecords = static_cast<int>(std::filesystem::file_size(last.eventsPath()) / R);
    EXPECT_EQ(last.newEventRecordNo(), wholeRecords + 1);
    std::cout << "[ figures  ] " << kills << " runs killed while saving, " << written
              << " records appended by them, " << fragments << " fragments of a record left\n";
}

// What a kill in the middle of a write can leave: a fragment of a new last
// record, of any length. The next run loses no record, never shows the
// fragment, and writes its first new event over it.
TEST(Crash, EveryFragmentOfALastRecordIsWrittenOverByTheNextNewEvent) {
    for (std::size_t fragment : {1u, 2u, 259u, 260u, 261u, 400u, 519u}) {
        SCOPED_TRACE("fragment of " + std::to_string(fragment) + " bytes");
        TestProduct product;
        makeProduct(product);
        const std::string seeded = readBytes(product.file("tlxse.db2"));
        {
            EventRecordBytes torn = encodeEventRecord(sampleEvent(1, "Torn", 2, 2, 1991, 5, 'K'));
            std::ofstream out(product.file("tlxse.db2"), std::ios::binary | std::ios::app);
            out.write(reinterpret_cast<const char*>(torn.data()), static_cast<std::streamsize>(fragment));
        }
        // Loaded, the fragment is no event.
        test::FormBench next;
        std::filesystem::copy_file(product.file("tlxse.db2"), next.eventsPath());
        next.load();
        EXPECT_EQ(next.eventRecordNos(), (std::vector<int>{1, 3}));
        EXPECT_EQ(next.newEventRecordNo(), 4);

        VirtualPlatform& p = *product.platform;
        pushSaveCycle(p, 7);  // F3 and a new event, saved twice, deleted
        p.pushKey(Esc);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 0) << outcome->report;

        const std::string bytes = readBytes(product.file("tlxse.db2"));
        ASSERT_EQ(bytes.size(), seeded.size() + R);
        EXPECT_EQ(bytes.substr(0, seeded.size()), seeded);
        EXPECT_EQ(bytes.substr(seeded.size() + 3, 7), "Crash 7");
    }
}

}  // namespace
}  // namespace se
