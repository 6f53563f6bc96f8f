// Random use: runs of the whole program on a product of three participants in
// a real temporary folder, driven by random keys weighted toward the
// commands, with now and then a whole event keyed in. Whenever the program
// waits for a key (so after every command) the index holds exactly the
// participant's active records in date order; every write is one whole
// record, of the participant's own or appended at the end, so the file only
// grows by whole records and no other participant's record changes. Esc ends
// a run and the next run starts for a random participant.
// SE_RANDOM_KEYS sets the number of keys (a short run without it),
// SE_RANDOM_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "shell/program.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::readBytes;
using Random = std::mt19937;

constexpr std::size_t R = EventRecordSize;

int pick(Random& random, int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

std::int16_t ownerOf(const std::string& record) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(record[1]) |
                                     (static_cast<std::uint8_t>(record[2]) << 8));
}

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Figures {
    long keys = 0;
    long runs = 0;
    long appended = 0;
    long rewritten = 0;
    long checks = 0;
};

// The keys of one run, and the checks between them.
class RandomKeys : public VirtualPlatform {
public:
    RandomKeys(std::filesystem::path root, Random& random, Figures& figures, long lastKey, std::int16_t participant)
        : VirtualPlatform(std::move(root)), random_(random), figures_(figures), lastKey_(lastKey),
          participant_(participant), events_(pathOf("tlxse.db2")) {
        file_ = readBytes(events_);
        for (std::size_t n = 1; n <= file_.size() / R; ++n) note(n, file_.substr((n - 1) * R, R));
    }

    // The run's event store, once it is loaded; nothing once the run is over.
    void watch(const EventStore* store) { store_ = store; }

    Key waitKey() override {
        check();
        if (figures_.keys >= lastKey_) throw KeysExhausted{};
        if (pending_.empty()) generate();
        Key key = pending_.front();
        pending_.pop_front();
        ++figures_.keys;
        recent_.push_back(key);
        if (recent_.size() > 40) recent_.pop_front();
        return key;
    }

    Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) override {
        const std::string bytes(static_cast<const char*>(buffer), size);
        if (size != R || offset % static_cast<std::int64_t>(R) != 0)
            fail("a write of " + std::to_string(size) + " bytes at offset " + std::to_string(offset));
        const std::size_t n = static_cast<std::size_t>(offset) / R + 1;
        const std::size_t records = file_.size() / R;
        if (n > records + 1) fail("record " + std::to_string(n) + " written past the end");
        if (ownerOf(bytes) != participant_) fail("record " + std::to_string(n) + " written with another owner");
        if (n <= records) {
            const std::string old = file_.substr((n - 1) * R, R);
            if (ownerOf(old) != participant_) fail("record " + std::to_string(n) + " of another participant rewritten");
            if (old[0] != 'a') fail("deleted record " + std::to_string(n) + " written again");
            file_.replace((n - 1) * R, R, bytes);
            ++figures_.rewritten;
        } else {
            file_ += bytes;
            ++figures_.appended;
        }
        note(n, bytes);
        return VirtualPlatform::writeAt(file, offset, buffer, size);
    }

    // At the end of a run the file is exactly what the writes made of it.
    bool fileIsAsWritten() const { return readBytes(events_) == file_; }

    std::string recentKeys() const {
        std::string text;
        for (Key key : recent_) {
            if (key.isExtended()) text += "<scan " + std::to_string(key.scan) + ">";
            else if (key.ch < 32 || key.ch > 126) text += "<" + std::to_string(key.ch) + ">";
            else text += static_cast<char>(key.ch);
        }
        return text;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw Broken(what + " after key " + std::to_string(figures_.keys) + "; the last keys: " + recentKeys());
    }

    // The program waits for a key: the command before it is done.
    void check() {
        if (store_ == nullptr) return;
        ++figures_.checks;
        if (std::filesystem::file_size(events_) != file_.size()) fail("the file's length changed");

        const EventIndex& index = store_->index();
        int events = 0;
        while (events < MaxEvents && index.row(events + 1).isEvent()) ++events;
        for (int r = 2; r <= events; ++r)
            if (index.row(r - 1).dateKey > index.row(r).dateKey) fail("rows out of date order at " + std::to_string(r));
        for (int r = events + 1; r <= MaxEvents; ++r)
            if (index.row(r).isEvent() || index.row(r).status != 'd') fail("row " + std::to_string(r) + " is not empty");
        const std::optional<int> free = events < MaxEvents ? std::optional<int>(events + 1) : std::nullopt;
        if (store_->indexTakesNewEvent() != free.has_value()) fail("the index takes a new event when it is full, or none");
        if (free && index.row(*free).recordNo != static_cast<std::int64_t>(file_.size() / R) + 1)
            fail("the first empty row does not name the append position");

        Rows rows;
        for (int r = 1; r <= events; ++r)
            rows.emplace(index.row(r).recordNo, std::make_pair(index.row(r).dateKey, index.row(r).eventName.str()));
        if (rows.size() != static_cast<std::size_t>(events)) fail("a record in two rows");
        if (rows != active_) fail("the index does not hold the participant's active records");
    }

    // Keeps active_ up to date with record n's bytes.
    void note(std::size_t n, const std::string& record) {
        const int recordNo = static_cast<int>(n);
        active_.erase(recordNo);
        if (record[0] != 'a' || ownerOf(record) != participant_) return;
        const EventRecord event = decodeEventRecord(reinterpret_cast<const std::uint8_t*>(record.data()));
        active_.emplace(recordNo, std::make_pair(dateKeyOf(event.year, event.month, event.day), event.eventName.str()));
    }

    void push(Key key) { pending_.push_back(key); }
    void push(std::string_view text) {
        for (char c : text) push(charKey(static_cast<std::uint8_t>(c)));
    }

    // A whole new event keyed in from F3: name, date, distance, unit and,
    // now and then, goal and actual times. The fields follow once F3 is done.
    void keyNewEvent() {
        push(F3);
        keyingNewEvent_ = true;
    }
    void keyNewEventFields() {
        // F3 on unsaved changes asks first: continue.
        if (!screen().cursorVisible()) push(Enter);
        push("Random " + std::to_string(pick(random_, 1, 99999)));
        for (int i = 0; i < 4; ++i) push(Tab);
        static const char* dates[] = {"01051990", "12311989", "07041995", "02291996", "10102010"};
        if (pick(random_, 0, 2) == 0) {
            push(dates[pick(random_, 0, 4)]);
        } else {
            char date[16];
            std::snprintf(date, sizeof date, "%02d%02d%04d", pick(random_, 1, 12), pick(random_, 1, 31),
                          pick(random_, 1900, 2030));
            push(date);
        }
        push(std::to_string(pick(random_, 1, 99)) + ".5");
        push(Tab);
        push(pick(random_, 0, 1) == 0 ? "M" : "k");
        if (pick(random_, 0, 1) == 0) {  // a goal time: hours, minutes, seconds
            push(std::to_string(pick(random_, 0, 9)));
            push(Tab);
            push("3000");
        }
        push(CtrlS);
    }

    void generate() {
        if (keyingNewEvent_) {
            keyingNewEvent_ = false;
            return keyNewEventFields();
        }
        // In a box (the cursor is hidden there) mostly its own two keys.
        if (!screen().cursorVisible() && pick(random_, 0, 9) < 9) {
            push(pick(random_, 0, 1) == 0 ? Enter : Esc);
            return;
        }
        const int roll = pick(random_, 0, 999);
        if (roll < 25) return keyNewEvent();
        struct Weighted {
            int weight;
            Key key;
        };
        static const Weighted keys[] = {
            {80, CtrlS}, {40, F3},  {60, F7},  {60, F8},   {45, F10},       {50, Enter},     {10, Esc},
            {6, F1},     {25, F2},  {5, F4},   {4, CtrlF4}, {6, F6},         {60, Tab},       {30, ShiftTab},
            {25, Left},  {25, Right}, {15, Up}, {15, Down}, {10, Home},      {10, End},       {5, CtrlHome},
            {5, CtrlEnd}, {20, Backspace}, {20, Delete}, {8, UnusedKey},
        };
        int total = 0;
        for (const Weighted& w : keys) total += w.weight;
        const int characters = 260;  // digits, blanks, points, letters, any byte
        int at = pick(random_, 0, total + characters - 1);
        if (at >= total) {
            at -= total;
            if (at < 150) push(charKey(static_cast<std::uint8_t>('0' + pick(random_, 0, 9))));
            else if (at < 180) push(charKey(' '));
            else if (at < 200) push(charKey('.'));
            else if (at < 250) push(charKey(static_cast<std::uint8_t>("abcMKmkXYZ-+/"[pick(random_, 0, 12)])));
            else push(charKey(static_cast<std::uint8_t>(pick(random_, 1, 255))));
            return;
        }
        for (const Weighted& w : keys) {
            if (at < w.weight) return push(w.key);
            at -= w.weight;
        }
    }

    Random& random_;
    Figures& figures_;
    const long lastKey_;
    const std::int16_t participant_;
    // Record number to date key and name.
    using Rows = std::map<int, std::pair<std::int32_t, std::string>>;

    const std::filesystem::path events_;
    const EventStore* store_ = nullptr;
    std::string file_;  // what the events file holds, from the writes
    Rows active_;       // the participant's active records in it
    std::deque<Key> pending_;
    std::deque<Key> recent_;
    bool keyingNewEvent_ = false;
};

// Three participants with events and deleted records of their own, mixed.
void makeProduct(const std::filesystem::path& folder) {
    product::ProductContents contents;
    contents.participants = {{'r', 'm', "Smith", "John"}, {'w', 'k', "Other", "Olga"}, {'c', 'm', "Third", "Theo"}};
    for (int i = 0; i < 12; ++i) {
        EventRecord e = product::sampleEvent(static_cast<std::int16_t>(1 + i % 3), "Seeded " + std::to_string(i),
                                             1 + i % 12, 1 + i, 1990 + i % 4, 5, 'K');
        if (i % 5 == 4) e.status = 'd';
        contents.events.push_back(e);
    }
    product::makeProductDirectory(folder, contents);
}

long keysToPress() {
    const char* wanted = std::getenv("SE_RANDOM_KEYS");
    return wanted != nullptr ? std::max(1L, std::atol(wanted)) : 25000L;
}

unsigned seed() {
    const char* wanted = std::getenv("SE_RANDOM_SEED");
    return wanted != nullptr ? static_cast<unsigned>(std::strtoul(wanted, nullptr, 10)) : 19890704u;
}

TEST(RandomUse, TheIndexAndTheFileHoldAfterEveryCommand) {
    Random random(seed());
    Figures figures;
    const long keys = keysToPress();
    // A fresh product now and then keeps each start's loading short.
    std::unique_ptr<test::TempDir> dir;
    while (figures.keys < keys) {
        if (!dir || std::filesystem::file_size(dir->path() / "tlxse.db2") > 1500 * R) {
            dir = std::make_unique<test::TempDir>();
            makeProduct(dir->path());
        }
        const auto participant = static_cast<std::int16_t>(pick(random, 1, 3));
        std::ofstream(dir->path() / "tlx.ovl", std::ios::binary | std::ios::trunc)
            << "\"TLX\",\"MAIN\",\"n\"," << participant << ",\"SE\",0\r\n";

        RandomKeys p(dir->path(), random, figures, keys, participant);
        ++figures.runs;
        try {
            const ProgramOutcome outcome = runProgram(p, [&p](const EventStore& store) { p.watch(&store); });
            ASSERT_EQ(outcome.status, 0) << outcome.report << "; the last keys: " << p.recentKeys();
        } catch (const KeysExhausted&) {
        } catch (const Broken& broken) {
            FAIL() << broken.what() << " (seed " << seed() << ", run " << figures.runs << ")";
        }
        p.watch(nullptr);  // the run's store is gone
        ASSERT_TRUE(p.fileIsAsWritten()) << "run " << figures.runs;
    }
    std::cout << "[ figures  ] " << figures.keys << " keys in " << figures.runs << " runs, " << figures.checks
              << " checks, " << figures.appended << " records appended, " << figures.rewritten
              << " rewritten (seed " << seed() << ")\n";
}

}  // namespace
}  // namespace se
