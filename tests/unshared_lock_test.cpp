// Two runs on one product whose lock is not shared, as on two mounts of one
// folder (NFS without locking, a user-space bind mount): both runs get the
// lock. While one run waits for a key, the other runs from start to exit on
// the same files. A write of the first run then never lands on what the
// other wrote, nothing typed or saved in either run is lost, and no event
// the other run deleted is shown or saved as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using product::sampleEvent;
using test::readBytes;
using test::TestProduct;

constexpr std::size_t R = EventRecordSize;

// Every lock is granted, as where locks are not shared.
class UnsharedLock : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    Result<FileLock> lockFile(FileHandle) override { return FileLock::Taken; }
};

// The first run: when it has read keysBefore keys, the other run happens.
// It notes every row of the screen each time it waits for a key.
class FirstRun : public UnsharedLock {
public:
    FirstRun(std::filesystem::path root, std::size_t keysBefore, std::function<void()> otherRun)
        : UnsharedLock(std::move(root)), keysBefore_(keysBefore), otherRun_(std::move(otherRun)) {}
    Key waitKey() override {
        if (read_++ == keysBefore_) otherRun_();
        for (int row = 1; row <= ScreenRows; ++row) shownRows.push_back(test::rowUtf8(*this, row));
        return UnsharedLock::waitKey();
    }
    bool wasShown(std::string_view text) const {
        for (const std::string& row : shownRows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> shownRows;

private:
    std::size_t keysBefore_;
    std::size_t read_ = 0;
    std::function<void()> otherRun_;
};

// A new event with a name and a date, keyed into the blank form and saved.
std::vector<Key> newEvent(std::string_view name, std::string_view mmddyyyy) {
    return keys({{F3}, typed(name), repeated(Tab, 4), typed(mmddyyyy), typed("10   K"), {CtrlS}});
}

std::string nameOfRecord(const std::string& bytes, std::size_t n) {
    std::string name = bytes.substr((n - 1) * R + 3, 50);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::vector<std::string> recordNames(const std::string& bytes) {
    std::vector<std::string> names;
    for (std::size_t n = 1; n <= bytes.size() / R; ++n)
        names.push_back((bytes[(n - 1) * R] == 'd' ? "deleted " : "") + nameOfRecord(bytes, n));
    return names;
}

struct Case {
    const char* what;
    std::vector<EventRecord> events;  // of participant 1, in the file before both runs
    std::vector<Key> before;          // this run, before the other run
    std::vector<Key> other;           // the other run, from start to exit
    std::vector<Key> after;           // this run, after it
    const char* shown;                // a text this run showed on the way; empty: none asked for
    std::vector<std::string> records;  // the file's records at the end, by name
};

TEST(UnsharedLock, NothingEitherRunWroteOrTypedIsLost) {
    const std::vector<EventRecord> two = {sampleEvent(1, "Harbour 10K", 3, 10, 1990, 10, 'K'),
                                          sampleEvent(1, "Lakeside 5K", 5, 1, 1990, 5, 'K')};
    const char* savedAsNew = "Yours is saved as a new event; what";
    const Case cases[] = {
        {"both add an event", {}, {}, keys({newEvent("From host A", "01021990"), {Esc}}),
         keys({newEvent("From host B", "01031990"), {Esc}}), "", {"From host A", "From host B"}},
        {"both change the same event", two, typed("B"), keys({typed("A"), {CtrlS, Esc}}), {CtrlS, Esc, Esc},
         savedAsNew, {"Aarbour 10K", "Lakeside 5K", "Barbour 10K"}},
        {"the other deletes the event this run saves", two, typed("B"), {F10, Enter, Esc}, {CtrlS, Esc, Esc},
         savedAsNew, {"deleted Harbour 10K", "Lakeside 5K", "Barbour 10K"}},
        {"this run deletes the event the other changed", two, {}, keys({typed("A"), {CtrlS, Esc}}),
         {F10, Enter, Esc, Esc}, "deleted. It is shown as it is now.", {"Aarbour 10K", "Lakeside 5K"}},
        {"this run deletes the event the other deleted", two, {}, {F10, Enter, Esc}, {F10, Enter, Esc}, "",
         {"deleted Harbour 10K", "Lakeside 5K"}},
        {"the other deletes the event this run goes back to", two, {}, {F10, Enter, Esc},
         keys({{F8, F7, Esc}, typed("X"), {CtrlS, Esc}}), "No previous event - at top of database",
         {"deleted Harbour 10K", "Xakeside 5K"}},
        {"the other deletes the next event", two, {}, {F8, F10, Enter, Esc}, {F8, Esc, Esc},
         "No next event - at bottom of database", {"Harbour 10K", "deleted Lakeside 5K"}},
        {"the other adds, this run changes an event", two, typed("B"),
         keys({newEvent("From host A", "01021990"), {Esc}}), {CtrlS, Esc}, "",
         {"Barbour 10K", "Lakeside 5K", "From host A"}},
        {"each changes an event of its own", two, typed("B"), keys({{F8}, typed("A"), {CtrlS, Esc}}), {CtrlS, Esc},
         "", {"Barbour 10K", "Aakeside 5K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProduct product;
        product.contents.events = c.events;
        product.make();
        std::optional<ProgramOutcome> other;
        FirstRun first(product.dir.path(), c.before.size(), [&] {
            UnsharedLock second(product.dir.path());
            for (Key key : c.other) second.pushKey(key);
            other = test::runScripted(second);
        });
        for (Key key : keys({c.before, c.after})) first.pushKey(key);

        std::optional<ProgramOutcome> outcome = test::runScripted(first);
        ASSERT_TRUE(other.has_value()) << "the other run waits for keys it was never given";
        EXPECT_EQ(other->status, 0) << other->report;
        ASSERT_TRUE(outcome.has_value()) << "this run waits for keys it was never given";
        EXPECT_EQ(outcome->status, 0) << outcome->report;
        if (*c.shown != '\0') {
            EXPECT_TRUE(first.wasShown(c.shown)) << "never shown: " << c.shown;
        }
        EXPECT_EQ(recordNames(readBytes(product.file("tlxse.db2"))), c.records);
        // A save in either run tells the menu program; deletes alone do not.
        const auto saves = [](const std::vector<Key>& list) {
            return std::find(list.begin(), list.end(), CtrlS) != list.end();
        };
        EXPECT_EQ(readBytes(product.file("tlx.ovl")).find("\"s\"") != std::string::npos,
                  saves(c.before) || saves(c.other) || saves(c.after));
    }
}

}  // namespace
}  // namespace se
