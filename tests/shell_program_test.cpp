// The whole run as the menu program sees it: start-up from a product folder,
// the fatal exits, the exit sequence and the hand-off file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "shell/participant.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::readBytes;
using test::snapshot;
using test::TestProduct;

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Row 10 shows the report from column 25, as much of it as fits.
void expectReportShown(const Terminal& terminal, const std::string& report) {
    const std::string shown = report.substr(0, 56);
    EXPECT_EQ(test::cellsUtf8(terminal, 10, 25, 24 + static_cast<int>(shown.size())), shown);
}

void writeHandOff(TestProduct& t, const std::string& participantNo) {
    writeBytes(t.file("tlx.ovl"), "\"TLX\",\"MAIN\",\"n\"," + participantNo + ",\"SE\",0\r\n");
}

TEST(FatalStart, BadProductFilesEndTheRunWithAReportAndChangeNothing) {
    struct Row {
        const char* what;
        std::function<void(TestProduct&)> damage;
        const char* report;
    };
    const Row rows[] = {
        {"no hand-off file", [](TestProduct& t) { std::filesystem::remove(t.file("tlx.ovl")); },
         "Cannot read the hand-off file tlx.ovl: No such file or directory"},
        {"five items", [](TestProduct& t) { writeBytes(t.file("tlx.ovl"), "\"a\",\"b\",\"n\",1,\"x\"\r\n"); },
         "The hand-off file tlx.ovl has fewer than six items"},
        {"number not a number", [](TestProduct& t) { writeHandOff(t, "x"); }, "No valid participant number in tlx.ovl"},
        {"number 0", [](TestProduct& t) { writeHandOff(t, "0"); }, "No valid participant number in tlx.ovl"},
        {"number beyond 16 bits", [](TestProduct& t) { writeHandOff(t, "40000"); },
         "No valid participant number in tlx.ovl"},
        {"no participant file", [](TestProduct& t) { std::filesystem::remove(t.file("tlx.db2")); },
         "Cannot open the participant file tlx.db2: No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        product.contents.events.push_back(product::sampleEvent(1, "Kept", 1, 2, 1990));
        product.make();
        row.damage(product);
        auto before = snapshot(product.dir.path());

        VirtualPlatform& p = *product.platform;
        p.pushKey(Esc);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_NE(outcome->status, 0);
        EXPECT_EQ(outcome->report, row.report);
        expectReportShown(p, row.report);
        EXPECT_EQ(snapshot(product.dir.path()), before);
        EXPECT_EQ(p.keysLeft(), 1u) << "the form was never reached";
    }
}

// What can stand in a product file's name besides a regular file. None is
// waited for (a FIFO without a writer, a device), none is read on and on
// (/dev/zero, a file far longer than one line).
void makeFifo(const std::filesystem::path& file) {
    std::filesystem::remove_all(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
}
void linkToZeroDevice(const std::filesystem::path& file) {
    std::filesystem::remove_all(file);
    std::filesystem::create_symlink("/dev/zero", file);
}
void makeFolder(const std::filesystem::path& file) {
    std::filesystem::remove_all(file);
    std::filesystem::create_directory(file);
}
// The file as it was, then blanks up to more than 4096 bytes: what is read
// of it is still a whole line, but no product file of one line is so long.
void makeOversized(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(5000, ' ');
}

TEST(FatalStart, AProductFileThatIsNoRegularFileEndsTheRunWithTheReason) {
    struct Row {
        const char* file;
        void (*make)(const std::filesystem::path&);
        const char* report;
    };
    const Row rows[] = {
        {"tlx.ovl", makeFifo, "Cannot read the hand-off file tlx.ovl: Is a FIFO, not a regular file"},
        {"tlx.ovl", linkToZeroDevice, "Cannot read the hand-off file tlx.ovl: Is a device, not a regular file"},
        {"tlx.ovl", makeFolder, "Cannot read the hand-off file tlx.ovl: Is a directory"},
        {"tlx.ovl", makeOversized, "Cannot read the hand-off file tlx.ovl: Larger than 4096 bytes"},
        {"tlx.db2", makeFifo, "Cannot open the participant file tlx.db2: Is a FIFO, not a regular file"},
        {"tlx.db2", linkToZeroDevice, "Cannot open the participant file tlx.db2: Is a device, not a regular file"},
        {"tlx.db2", makeFolder, "Cannot open the participant file tlx.db2: Is a directory"},
        {"tlxse.db2", makeFifo, "Cannot open the events file tlxse.db2: Is a FIFO, not a regular file"},
        {"tlxse.db2", linkToZeroDevice, "Cannot open the events file tlxse.db2: Is a device, not a regular file"},
        {"tlxse.db2", makeFolder, "Cannot open the events file tlxse.db2: Is a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.report);
        TestProduct product;
        product.contents.events.push_back(product::sampleEvent(1, "Kept", 1, 2, 1990));
        product.make();
        row.make(product.file(row.file));
        auto before = snapshot(product.dir.path());

        VirtualPlatform& p = *product.platform;
        p.pushKey(Esc);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 1);
        EXPECT_EQ(outcome->report, row.report);
        expectReportShown(p, row.report);
        EXPECT_EQ(snapshot(product.dir.path()), before);
        EXPECT_EQ(p.keysLeft(), 1u) << "the form was reached";
    }
}

TEST(FatalStart, AnEmptyFolderIsNoProduct) {
    test::TempDir dir;
    VirtualPlatform p(dir.path());
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_NE(outcome->status, 0);
    EXPECT_FALSE(outcome->report.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Start, ParticipantBeyondTheLastRecordReadsAsBlanks) {
    TestProduct product;
    product.contents.handOff[3] = "7";
    VirtualPlatform& p = product.make();
    EXPECT_FALSE(test::runScripted(p).has_value());  // the form is up, waiting for keys
    // No type label for a blank type: the name line starts at column 3.
    EXPECT_EQ(test::rowUtf8(p, 4),
              "║ ,                                                  "
              "                          ║");
}

// The participant file is only read: one this run may not write (read-only
// for the product's user, or on a read-only mount) does not stop the start.
TEST(Start, TheParticipantFileIsOpenedForReadingOnly) {
    TestProduct product;
    VirtualPlatform& p = product.make();
    OpenFile file;
    const ParticipantRecord record = readParticipantRecord(p, "tlx.db2", 1, file);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(::fcntl(file.handle(), F_GETFL) & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(record.lastName.trimmed(), "Smith");
}

TEST(Exit, WithoutASaveTheHandOffFileIsLeftExactlyAsRead) {
    TestProduct product;
    product.contents.events.push_back(product::sampleEvent(1, "Kept", 1, 2, 1990));
    VirtualPlatform& p = product.make();
    const std::string odd = "  \"TLX\" , \"MAIN\",x,  1 ,\"SE\",7\r\n";
    writeBytes(product.file("tlx.ovl"), odd);
    auto before = snapshot(product.dir.path());

    p.pushKey(Esc);
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, 0);
    EXPECT_EQ(outcome->report, "");
    EXPECT_EQ(readBytes(product.file("tlx.ovl")), odd);
    EXPECT_EQ(snapshot(product.dir.path()), before);
    EXPECT_EQ(p.currentFolder(), product.dir.path() / "vorn");
    // The exit leaves one blank in the bar colours at the last cell.
    EXPECT_EQ(p.screen().at(25, 80), (Cell{' ', 0, 7}));
}

// A new event keyed into the blank form (name, then Tab to the month and
// date, distance and unit), saved with Ctrl+S, then Esc.
void keySaveAndLeave(VirtualPlatform& p) {
    p.typeText("Harbour 10K");
    for (Key key : repeated(Tab, 4)) p.pushKey(key);
    p.typeText("09121990");
    p.typeText("10   K");
    p.pushKeys({CtrlS, Esc});
}

TEST(Exit, AfterASaveTheHandOffFileCarriesTheChangeMark) {
    TestProduct product;
    product.contents.handOff = {"TLX", "MAIN MENU", "n", " 1", "SE", "42"};
    VirtualPlatform& p = product.make();
    keySaveAndLeave(p);
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, 0) << outcome->report;
    EXPECT_EQ(readBytes(product.file("tlx.ovl")), "\"TLX\",\"MAIN MENU\",\"s\",1,\"SE\",42\r\n");
    EXPECT_FALSE(std::filesystem::exists(product.file("tlx.ovl.new")));
}

// A run ended at the wait for a key (a termination signal, the terminal
// gone) after a save still tells the menu program; one without a save
// leaves the hand-off file as it was.
TEST(Exit, ARunEndedAtTheKeyWaitAfterASaveCarriesTheChangeMark) {
    // Ends the run as a termination signal does, once the scripted keys are read.
    class EndingPlatform : public VirtualPlatform {
    public:
        using VirtualPlatform::VirtualPlatform;
        Key waitKey() override {
            if (keysLeft() == 0) throw ProgramEnd{143, {}};
            return VirtualPlatform::waitKey();
        }
    };
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "after a save" : "without a save");
        TestProduct product;
        product.make();
        const std::string before = readBytes(product.file("tlx.ovl"));
        EndingPlatform p(product.dir.path());
        p.typeText("Harbour 10K");
        for (Key key : repeated(Tab, 4)) p.pushKey(key);
        p.typeText("09121990");
        p.typeText("10   K");
        if (save) p.pushKey(CtrlS);
        const ProgramOutcome outcome = runProgram(p);
        EXPECT_EQ(outcome.status, 143);
        EXPECT_EQ(readBytes(product.file("tlx.ovl")),
                  save ? "\"TLX\",\"MAIN\",\"s\",1,\"SE\",0\r\n" : before);
    }
}

// Whoever set the product up chose who may read the hand-off file; the
// replaced file keeps that, whatever this run's umask.
TEST(Exit, TheReplacedHandOffFileKeepsItsMode) {
    using std::filesystem::perms;
    const mode_t umaskBefore = ::umask(0077);
    for (perms mode : {perms(0600), perms(0640), perms(0664), perms(0444)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TestProduct product;
        VirtualPlatform& p = product.make();
        std::filesystem::permissions(product.file("tlx.ovl"), mode);
        keySaveAndLeave(p);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 0) << outcome->report;
        EXPECT_EQ(static_cast<int>(std::filesystem::status(product.file("tlx.ovl")).permissions()), static_cast<int>(mode))
            << std::oct << "mode " << static_cast<int>(mode);
        EXPECT_EQ(readBytes(product.file("tlx.ovl")), "\"TLX\",\"MAIN\",\"s\",1,\"SE\",0\r\n");
    }
    ::umask(umaskBefore);
}

TEST(Exit, AFailedReplaceKeepsTheOldHandOffFile) {
    TestProduct product;
    VirtualPlatform& p = product.make();
    std::string old = readBytes(product.file("tlx.ovl"));
    // The new file cannot be made: a folder stands where it would go.
    std::filesystem::create_directory(product.file("tlx.ovl.new"));
    keySaveAndLeave(p);
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_NE(outcome->status, 0);
    EXPECT_EQ(outcome->report, "Cannot write the hand-off file tlx.ovl: Is a directory");
    EXPECT_EQ(readBytes(product.file("tlx.ovl")), old);
    EXPECT_EQ(p.currentFolder(), product.dir.path()) << "the directory is not changed after a failure";
}

// Whatever stands at tlx.ovl.new before the exit (a new file of a run that
// failed part-way, or a link planted there) is removed, never followed: the
// file a link leads to is neither written nor created.
TEST(Exit, WhatStandsAtTheNewFileIsRemovedNotFollowed) {
    struct Row {
        const char* what;
        bool victimExists;
    };
    for (const Row& row : {Row{"a link to a file", true}, Row{"a link to no file", false}}) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        VirtualPlatform& p = product.make();
        const std::filesystem::path victim = product.dir.path() / "elsewhere" / "victim";
        std::filesystem::create_directory(victim.parent_path());
        if (row.victimExists) writeBytes(victim, "precious\n");
        std::filesystem::create_symlink(victim, product.file("tlx.ovl.new"));

        keySaveAndLeave(p);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 0) << outcome->report;
        EXPECT_EQ(readBytes(product.file("tlx.ovl")), "\"TLX\",\"MAIN\",\"s\",1,\"SE\",0\r\n");
        EXPECT_FALSE(std::filesystem::is_symlink(product.file("tlx.ovl")));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(product.file("tlx.ovl.new"))));
        if (row.victimExists) EXPECT_EQ(readBytes(victim), "precious\n");
        else EXPECT_FALSE(std::filesystem::exists(victim));
    }
}

// The menu program's hand-off file may be a link to its real file: the
// change mark reaches the real file, and the link stays a link.
TEST(Exit, AHandOffFileThatIsALinkStaysALinkAndItsFileGetsTheMark) {
    struct Row {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> link;
    };
    const Row rows[] = {
        {"an absolute link",
         [](const std::filesystem::path& f) {
             std::filesystem::create_symlink(f / "menu" / "real.ovl", f / "tlx.ovl");
         }},
        {"a relative link",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("menu/real.ovl", f / "tlx.ovl"); }},
        {"a link to a link",
         [](const std::filesystem::path& f) {
             std::filesystem::create_symlink("real.ovl", f / "menu" / "current.ovl");
             std::filesystem::create_symlink("menu/current.ovl", f / "tlx.ovl");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        VirtualPlatform& p = product.make();
        const std::filesystem::path folder = product.dir.path();
        std::filesystem::create_directory(folder / "menu");
        std::filesystem::rename(folder / "tlx.ovl", folder / "menu" / "real.ovl");
        std::filesystem::permissions(folder / "menu" / "real.ovl", std::filesystem::perms(0640));
        row.link(folder);
        const std::filesystem::path linkTarget = std::filesystem::read_symlink(folder / "tlx.ovl");

        keySaveAndLeave(p);
        std::optional<ProgramOutcome> outcome = test::runScripted(p);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 0) << outcome->report;
        ASSERT_TRUE(std::filesystem::is_symlink(folder / "tlx.ovl"));
        EXPECT_EQ(std::filesystem::read_symlink(folder / "tlx.ovl"), linkTarget);
        EXPECT_EQ(readBytes(folder / "menu" / "real.ovl"), "\"TLX\",\"MAIN\",\"s\",1,\"SE\",0\r\n");
        EXPECT_EQ(static_cast<int>(std::filesystem::status(folder / "menu" / "real.ovl").permissions()), 0640);
        EXPECT_FALSE(std::filesystem::exists(folder / "menu" / "real.ovl.new"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "tlx.ovl.new")));
    }
}

TEST(DriveA, FilesComeFromDriveBAndTheExitShowsTheWaitNotice) {
    TestProduct product;
    product.contents.events.push_back(product::sampleEvent(1, "On drive B", 1, 2, 1990));
    product::makeProductDirectory(product.dir.path() / "b", product.contents);
    std::filesystem::create_directories(product.dir.path() / "a" / "vorn");
    VirtualPlatform p(product.dir.path());
    p.setCurrentDirectoryName("A:\\TLX");

    p.pushKey(Esc);
    std::optional<ProgramOutcome> outcome = test::runScripted(p);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, 0) << outcome->report;
    EXPECT_EQ(test::cellsUtf8(p, 6, 16, 25), "On drive B");
    EXPECT_EQ(test::cellsUtf8(p, 14, 20, 60), std::string(41, ' '));
    EXPECT_EQ(test::cellsUtf8(p, 15, 20, 60), "          Please wait: Working           ");
    EXPECT_EQ(test::cellsUtf8(p, 16, 20, 60), std::string(41, ' '));
    EXPECT_EQ(p.screen().at(15, 20), (Cell{' ', 0, 7}));
    EXPECT_EQ(p.screen().at(15, 43), (Cell{'W', 16, 7}));
    EXPECT_EQ(p.currentDirectory(), "a:\\vorn");
    EXPECT_TRUE(std::filesystem::exists(product.dir.path() / "b" / "tlxse.db2"));
    EXPECT_FALSE(std::filesystem::exists(product.dir.path() / "tlxse.db2"));
}

TEST(Configuration, DisplayKindAndDefaults) {
    struct Row {
        const char* what;
        std::optional<std::string> config;
        Cell frameCorner;  // row 2, column 1
        Cell keyBar;       // row 1, column 2 ("F" of F1-Help)
    };
    const Row rows[] = {
        {"colour", "\"1\",\"2\",\"3\",\"1\",\"1\"\r\n", {0xC9, 7, 1}, {'F', 0, 7}},
        {"alternate colour", "1,2,3,2,1\r\n", {0xC9, 7, 4}, {'F', 0, 7}},
        {"only the first character counts", "1,2,3,\"21\",1\r\n", {0xC9, 7, 4}, {'F', 0, 7}},
        {"monochrome 4", "1,2,3,4,1\r\n", {0xC9, 7, 0}, {'F', 7, 0}},
        {"missing file: monochrome 3", std::nullopt, {0xC9, 7, 0}, {'F', 0, 7}},
        {"four items: defaults", "1,2,3,1\r\n", {0xC9, 7, 0}, {'F', 0, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        product.contents.displayKind.reset();
        VirtualPlatform& p = product.make();
        if (row.config) writeBytes(product.file("tlx.cnf"), *row.config);
        EXPECT_FALSE(test::runScripted(p).has_value());
        EXPECT_EQ(p.screen().at(2, 1), row.frameCorner);
        EXPECT_EQ(p.screen().at(1, 2), row.keyBar);
    }
}

// Every configuration that cannot be read counts as missing, whatever the
// reason: the run starts at once with the defaults (the monochrome display),
// and reads no more of the file than one short line would need.
TEST(Configuration, AConfigurationThatIsNoShortRegularFileGivesTheDefaults) {
    struct Row {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Row rows[] = {
        {"a FIFO", makeFifo},
        {"a link to /dev/zero", linkToZeroDevice},
        {"a folder", makeFolder},
        {"a line and then blanks", makeOversized},
        {"a line and then 1 GiB of zeros",
         [](const std::filesystem::path& file) { std::filesystem::resize_file(file, std::uintmax_t{1} << 30); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        VirtualPlatform& p = product.make();
        writeBytes(product.file("tlx.cnf"), "1,2,3,1,1\r\n");  // the colour display, when read
        row.make(product.file("tlx.cnf"));
        EXPECT_FALSE(test::runScripted(p).has_value()) << "the form is up, waiting for keys";
        EXPECT_EQ(p.screen().at(2, 1), (Cell{0xC9, 7, 0}));
        EXPECT_EQ(p.screen().at(1, 2), (Cell{'F', 0, 7}));
    }
}

}  // namespace
}  // namespace se
