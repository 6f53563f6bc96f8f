// Every file operation of a whole run made to fail in turn: once only that
// operation, once that one and every one after it (a device that has gone
// away). However the run ends, the events file holds only whole records, each
// in its old or its new version, the other participants' records are as they
// were, and the hand-off file is the old one or the new one.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using product::sampleEvent;
using test::readBytes;
using test::TestProduct;

// Participant 1 owns records 1 and 3, participant 2 records 2 and 4.
void makeProduct(TestProduct& product) {
    product.contents.participants.push_back({'w', 'k', "Other", "Olga"});
    product.contents.events = {
        sampleEvent(1, "Winter 5K", 1, 5, 1990, 3.1f, 'M'),
        sampleEvent(2, "Not mine", 1, 6, 1990, 10, 'K'),
        sampleEvent(1, "Spring 10K", 3, 10, 1990, 10, 'K'),
        sampleEvent(2, "Not mine either", 2, 7, 1990, 5, 'K'),
    };
    product.make();
}

// Start, browse, save a changed event, save a new one, print, delete, leave.
// Each record is written at most once, so its old and new versions are the
// ones before the run and after the run without a failure.
void pushScriptedRun(VirtualPlatform& p) {
    p.pushKeys({F8, F7});                     // Spring 10K, back to Winter 5K
    p.typeText("X");                          // "Xinter 5K"
    p.pushKey(CtrlS);                         // record 1 rewritten
    p.pushKey(F3);                            // a new event, saved as record 5
    p.typeText("Harbour 10K");
    for (Key key : repeated(Tab, 4)) p.pushKey(key);
    p.typeText("09121990");
    p.typeText("10   K");
    p.pushKey(CtrlS);
    p.pushKeys({F2, Enter});                  // print it with the default options
    p.pushKeys({F7, F10, Enter});             // Spring 10K deleted: record 3
    p.pushKey(Esc);                           // the blank new event: nothing to ask
}

struct Files {
    std::string events;
    std::string handOff;
};

Files filesOf(const TestProduct& product) {
    return {readBytes(product.file("tlxse.db2")), readBytes(product.file("tlx.ovl"))};
}

std::string recordOf(const std::string& bytes, std::size_t n) {
    return bytes.substr((n - 1) * EventRecordSize, EventRecordSize);
}

struct Fault {
    int operation;
    bool fromThereOn;
};

std::string describe(const Fault& fault, const std::string& operation) {
    return "operation " + std::to_string(fault.operation) + " (" + operation + ")" +
           (fault.fromThereOn ? " and every one after it" : " only");
}

TEST(FileFaults, EveryOperationOfARunFailingLeavesWholeRecordsAndAHandOffFile) {
    // The run without a failure: how many operations it makes, and the files
    // it leaves.
    TestProduct clean;
    makeProduct(clean);
    const Files before = filesOf(clean);
    pushScriptedRun(*clean.platform);
    std::optional<ProgramOutcome> cleanOutcome = test::runScripted(*clean.platform);
    ASSERT_TRUE(cleanOutcome.has_value());
    ASSERT_EQ(cleanOutcome->status, 0) << cleanOutcome->report;
    const Files after = filesOf(clean);
    const std::vector<std::string> operations = clean.platform->fileOperationLog();
    ASSERT_EQ(after.events.size(), 5 * EventRecordSize);
    ASSERT_EQ(recordOf(after.events, 1).substr(3, 9), "Xinter 5K");
    ASSERT_EQ(recordOf(after.events, 3)[0], 'd');
    ASSERT_EQ(recordOf(after.events, 5).substr(3, 11), "Harbour 10K");
    ASSERT_NE(after.handOff, before.handOff);
    for (std::size_t n : {2u, 4u}) ASSERT_EQ(recordOf(after.events, n), recordOf(before.events, n));

    int faults = 0;
    for (int k = 1; k <= static_cast<int>(operations.size()); ++k) {
        for (bool fromThereOn : {false, true}) {
            const Fault fault{k, fromThereOn};
            const std::string& operation = operations[static_cast<std::size_t>(k - 1)];
            SCOPED_TRACE(describe(fault, operation));
            TestProduct product;
            makeProduct(product);
            VirtualPlatform& p = *product.platform;
            pushScriptedRun(p);
            if (fromThereOn) p.failFileOperationsFrom(k);
            else p.failFileOperation(k);
            ++faults;

            std::optional<ProgramOutcome> outcome = test::runScripted(p);
            ASSERT_TRUE(outcome.has_value()) << "the run waits for keys it was never given";
            ASSERT_EQ(p.fileOperationLog()[static_cast<std::size_t>(k - 1)], operation + " (failed)")
                << "the failure did not meet the same operation as in the run without one";
            // Only an unreadable configuration is no failure: it gives the
            // default display. Every other failure ends the run through the
            // fatal exit, with its report at row 10.
            if (operation == "read tlx.cnf" && !fromThereOn) {
                EXPECT_EQ(outcome->status, 0) << outcome->report;
            } else {
                EXPECT_NE(outcome->status, 0);
                ASSERT_FALSE(outcome->report.empty());
                const std::string shown = outcome->report.substr(0, 56);
                EXPECT_EQ(test::cellsUtf8(p, 10, 25, 24 + static_cast<int>(shown.size())), shown);
            }

            const Files now = filesOf(product);
            ASSERT_EQ(now.events.size() % EventRecordSize, 0u) << "the events file holds a part of a record";
            ASSERT_LE(now.events.size(), after.events.size());
            ASSERT_GE(now.events.size(), before.events.size());
            for (std::size_t n = 1; n <= now.events.size() / EventRecordSize; ++n) {
                const std::string record = recordOf(now.events, n);
                const bool isOld = n * EventRecordSize <= before.events.size() && record == recordOf(before.events, n);
                EXPECT_TRUE(isOld || record == recordOf(after.events, n)) << "record " << n << " is neither version";
            }
            for (std::size_t n : {2u, 4u}) EXPECT_EQ(recordOf(now.events, n), recordOf(before.events, n));
            EXPECT_TRUE(now.handOff == before.handOff || now.handOff == after.handOff) << now.handOff;
            EXPECT_FALSE(std::filesystem::exists(product.file("tlx.ovl.new")));
        }
    }
    std::cout << "[ figures  ] " << operations.size() << " file operations in the run, " << faults
              << " faults injected\n";
}

// A printer that fails while the event report prints is no file failure: its
// box is closed with Esc, the run goes on to an ordinary exit, and no file is
// changed.
TEST(FileFaults, APrinterFailureEndsNoRunAndChangesNoFile) {
    auto runPrint = [](TestProduct& product) {
        makeProduct(product);
        VirtualPlatform& p = *product.platform;
        p.pushKeys({F2, Enter, Esc});
        return test::runScripted(p);
    };
    TestProduct working;
    std::optional<ProgramOutcome> printed = runPrint(working);
    ASSERT_TRUE(printed.has_value());
    ASSERT_EQ(working.platform->printJobs().size(), 1u) << "F2 printed the event report";

    TestProduct failing;
    makeProduct(failing);
    const auto before = test::snapshot(failing.dir.path());
    VirtualPlatform& p = *failing.platform;
    p.setPrinterFails(true, "Printer not ready");
    p.pushKeys({F2, Enter, Esc, Esc});
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, 0);
    EXPECT_EQ(outcome->report, "");
    EXPECT_EQ(p.keysLeft(), 0u) << "the run ended before the Esc that leaves";
    EXPECT_EQ(test::snapshot(failing.dir.path()), before);
}

}  // namespace
}  // namespace se
