// The printer on this machine, with stand-in lp commands on PATH: one that
// records its job, ones that fail in each way, ones that hang, leave a child
// behind or say things a terminal would act on, and none at all.
#include "platform/printer_spooler/spooler_printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "store_test_support.h"

namespace se {
namespace {

using namespace std::chrono_literals;
using test::readBytes;

// A folder of its own on PATH, in front of the usual one, for a stand-in lp.
class StandInLp : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        std::filesystem::create_directories(bin());
        ::setenv("PATH", (bin().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // Whatever a failing test left running goes with it.
        for (const char* name : {"lp.pid", "child.pid"}) {
            if (const pid_t pid = pidIn(name); pid > 0) ::kill(pid, SIGKILL);
        }
    }

    std::filesystem::path bin() const { return dir_.path() / "bin"; }
    std::filesystem::path file(const char* name) const { return dir_.path() / name; }

    // An lp of the given shell lines; $OUT is the test's folder.
    void writeLp(const std::string& body) {
        const std::filesystem::path lp = bin() / "lp";
        std::ofstream(lp) << "#!/bin/sh\nOUT='" << dir_.path().string() << "'\n" << body << "\n";
        ::chmod(lp.c_str(), 0755);
    }
    // Only the empty folder on PATH: no lp anywhere.
    void noLpAnywhere() { ::setenv("PATH", bin().string().c_str(), 1); }

    // The process id an lp wrote to the file, or 0.
    pid_t pidIn(const char* name) const {
        std::ifstream in(file(name));
        long pid = 0;
        in >> pid;
        return static_cast<pid_t>(pid);
    }

private:
    test::TempDir dir_;
    std::string oldPath_;
};

// A process that has ended: no longer there, or a zombie that only waits for
// whoever adopted it to reap it. A process killed a moment ago is given a
// second to go.
bool processEnded(pid_t pid) {
    for (int tries = 0; tries < 100; ++tries) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const std::size_t afterName = line.rfind(") ");
        if (afterName != std::string::npos && line.compare(afterName + 2, 1, "Z") == 0) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Runs the print with this process's standard output and error going to a
// file, and returns what reached them.
std::string outputWhile(const std::filesystem::path& capture, const std::function<void()>& work) {
    std::fflush(stdout);
    std::fflush(stderr);
    int saved1 = ::dup(1), saved2 = ::dup(2);
    int fd = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
    work();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved1, 1);
    ::dup2(saved2, 2);
    ::close(saved1);
    ::close(saved2);
    return readBytes(capture);
}

PrintResult print(const std::vector<PrintPage>& pages) { return printThroughSpooler(pages).result; }

// Pages of the given count of lines of 79 stars.
std::vector<PrintPage> starPages(std::size_t pages, std::size_t lines) {
    return std::vector<PrintPage>(pages, PrintPage(lines, std::string(79, '*')));
}

// The "-o" values lp gets, one per line.
std::string optionLines(int linesPerPage) {
    std::string lines;
    for (const std::string& option : spoolerOptions(linesPerPage)) lines += "-o\n" + option + "\n";
    return lines;
}

TEST_F(StandInLp, TheJobReachesLpWholeAsUtf8LinesWithCrLfAndAFormFeedAfterEachPage) {
    writeLp("printf '%s\\n' \"$@\" > \"$OUT/args\"\n"
            "printf 'LPDEST=%s\\n' \"$LPDEST\" >> \"$OUT/args\"\n"
            "cat > \"$OUT/job\"\n"
            "echo 'request id is desk-1 (1 file(s))'\n"
            "echo 'a note from lp' >&2");
    ::setenv("LPDEST", "desk", 1);
    PrintResult result = Failure{"not printed yet"};
    const std::string shown = outputWhile(file("captured"), [&] {
        result = print({{"                           S P E C I A L", "", "Caf\x82 10K \xB1"},
                        {"        Runner: M\x81ller, J\x94rg", ""}});
    });
    ::unsetenv("LPDEST");

    ASSERT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(result->requestId, "desk-1");
    EXPECT_EQ(readBytes(file("job")),
              "                           S P E C I A L\r\n\r\nCaf\xC3\xA9 10K \xE2\x96\x92\r\n\f"
              "        Runner: M\xC3\xBCller, J\xC3\xB6rg\r\n\r\n\f");
    // The sheet's options, and no -s, which would keep lp from saying the
    // request id; the destination is what the user set for lp.
    EXPECT_EQ(readBytes(file("args")), optionLines(3) + "LPDEST=desk\n");
    EXPECT_EQ(shown, "") << "lp's output reached the terminal";
}

TEST(SpoolerRequestId, TheFirstWordThatIsADestinationADashAndANumber) {
    struct Row {
        const char* what;
        const char* output;
        const char* id;
    };
    const Row rows[] = {
        {"lp's own line", "request id is desk-12 (1 file(s))\n", "desk-12"},
        {"in German", "Anfrage-ID ist desk-12 (1 Datei(en))\n", "desk-12"},
        {"in French, with UTF-8", "l'identificateur de requ\xC3\xAAte est PDF-3 (1 fichier(s))\n", "PDF-3"},
        {"a destination with dashes and digits", "request id is Laser-2-Hall-15 (1 file(s))\n", "Laser-2-Hall-15"},
        {"after a line without one", "lp: warning - a note\nrequest id is desk-7 (1 file(s))\n", "desk-7"},
        {"a tab before it", "request id is\tdesk-8 (1 file(s))", "desk-8"},
        {"lines ended by CR LF", "\r\nrequest id is desk-9\r\n", "desk-9"},
        {"a word of an escape sequence is none", "request id is \033[31mdesk-9\033[0m (1 file(s))", ""},
        {"nothing said", "", ""},
        {"no id in what was said", "job queued\n", ""},
        {"a dash with no number", "request id is desk- (1 file(s))", ""},
        {"a number with no name", "request id is -12 (1 file(s))", ""},
        {"a name and letters after the dash", "request id is desk-12a (1 file(s))", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(spoolerRequestId(row.output), row.id);
    }
}

TEST(SpoolerOptions, EverySheetHoldsMoreLinesThanThePageAndNoMarginsOfItsOwn) {
    for (int pageLength = 66; pageLength <= 112; ++pageLength) {
        SCOPED_TRACE(pageLength);
        const std::vector<std::string> options = spoolerOptions(pageLength);
        double lpi = 0;
        for (const std::string& option : options) {
            if (option.rfind("lpi=", 0) == 0) lpi = std::stod(option.substr(4));
        }
        // Letter is 11 inches tall, A4 taller. A page that fills the sheet
        // exactly would leave its form feed an empty sheet of its own; a much
        // smaller type than the page needs would only be harder to read.
        const int letterLines = static_cast<int>(11 * lpi);
        EXPECT_GT(letterLines, pageLength);
        EXPECT_LE(letterLines, pageLength + 3);
        for (const char* fixed : {"document-format=text/plain", "page-top=0", "page-bottom=0", "page-left=0",
                                  "page-right=0", "cpi=10", "wrap=false"}) {
            EXPECT_NE(std::find(options.begin(), options.end(), fixed), options.end()) << fixed;
        }
    }
}

TEST_F(StandInLp, ALargeJobIsHandedOverWhileLpTalks) {
    // lp writes more than a pipe holds before it reads: neither side waits
    // for the other.
    writeLp("i=0; while [ $i -lt 3000 ]; do echo 'progress line of some length, going on and on' >&2; "
            "i=$((i+1)); done\n"
            "cat > \"$OUT/job\"");
    PrintResult result = print(starPages(2, 10000));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(std::filesystem::file_size(file("job")), 2u * (10000u * 81u + 1u));
}

TEST_F(StandInLp, FailuresSayWhy) {
    struct Row {
        const char* what;
        const char* body;
        std::size_t lines;
        const char* failure;
    };
    const Row rows[] = {
        {"lp's own first error line", "cat >/dev/null\n"
                                      "echo 'lp: Error - no default destination available.' >&2\n"
                                      "echo 'second line' >&2\nexit 1",
         3, "lp: Error - no default destination available."},
        {"a status without a word", "cat >/dev/null\nexit 3", 3, "lp ended with status 3"},
        {"lp goes before the job is written", "exec 0<&-\necho 'lp: Error - scheduler not responding' >&2\nexit 1",
         20000, "lp: Error - scheduler not responding"},
        {"lp takes part of the job and says it is fine", "exec 0<&-\nexit 0", 20000, "lp did not take the whole job"},
        {"lp is killed", "kill -9 $$", 3, "lp was ended by signal 9"},
        // Shown on the user's terminal, the line must not act on it: clear
        // the screen, move the cursor, ring, or open a C1 sequence.
        {"control characters in the error line",
         "cat >/dev/null\n"
         "printf '\\033[2J\\033[1;1Hlp: \\033]0;title\\007Error\\t- \\302\\2332Jgone\\233K\\r\\n' >&2\nexit 1",
         3,
         "[2J[1;1Hlp: ]0;titleError - 2JgoneK"},
        {"a line of controls alone says nothing", "cat >/dev/null\nprintf '\\033\\r\\n\\tlp: down\\n' >&2\nexit 1", 3,
         " lp: down"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeLp(row.body);
        // A write to an lp that has gone must not end this process.
        PrintResult result = print(starPages(1, row.lines));
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.reason(), row.failure);
    }
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "SIGPIPE is given back as it was";
}

TEST_F(StandInLp, LpHasNoTerminalAGroupOfItsOwnAndNoneOfTheProgramsFiles) {
    // A file this process holds open without close-on-exec, as a library
    // might.
    const int held = ::open(file("held").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(held, 3);
    writeLp("cat >/dev/null\n"
            "read -r pid name state parent group session terminal rest < /proc/$$/stat\n"
            "echo \"$$ $group $session $terminal\" > \"$OUT/ids\"\n"
            "if [ -e /proc/$$/fd/" + std::to_string(held) + " ]; then echo held > \"$OUT/files\"; fi");
    PrintResult result = print(starPages(1, 3));
    ::close(held);
    ASSERT_TRUE(result.ok()) << result.reason();
    std::istringstream ids(readBytes(file("ids")));
    long pid = 0, group = 0, session = 0, terminal = -1;
    ids >> pid >> group >> session >> terminal;
    EXPECT_EQ(session, pid) << "lp leads a session of its own";
    EXPECT_EQ(group, pid) << "lp leads a process group of its own";
    EXPECT_EQ(terminal, 0) << "lp has no controlling terminal";
    EXPECT_FALSE(std::filesystem::exists(file("files"))) << "lp holds a file of the program";
}

TEST_F(StandInLp, AnLpThatHangsIsEndedAtTheDeadline) {
    struct Row {
        const char* what;
        const char* body;
        std::chrono::milliseconds deadline;
        const char* failure;
    };
    const Row rows[] = {
        {"deaf to the hang-up", "echo $$ > \"$OUT/lp.pid\"\ntrap '' HUP\nexec sleep 100000", 1s,
         "lp did not finish within 1 s"},
        {"deaf to SIGTERM too, with a child",
         "echo $$ > \"$OUT/lp.pid\"\ntrap '' HUP TERM\nsleep 100000 & echo $! > \"$OUT/child.pid\"\n"
         "while :; do wait; done",
         500ms, "lp did not finish within 500 ms"},
        {"took the job and closed its output, then hangs",
         "echo $$ > \"$OUT/lp.pid\"\ncat >/dev/null\nexec >&- 2>&-\ntrap '' HUP TERM\nwhile :; do sleep 1; done", 500ms,
         "lp did not finish within 500 ms"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(file("child.pid"));
        writeLp(row.body);
        SpoolerWatch watch;
        watch.deadline = row.deadline;
        const SpoolerOutcome outcome = printThroughSpooler(starPages(1, 3), watch);
        EXPECT_EQ(outcome.end, SpoolerEnd::Finished);
        EXPECT_FALSE(outcome.result.ok());
        EXPECT_EQ(outcome.result.reason(), row.failure);
        EXPECT_TRUE(processEnded(pidIn("lp.pid"))) << "lp still runs";
        if (pidIn("child.pid") > 0) {
            EXPECT_TRUE(processEnded(pidIn("child.pid"))) << "lp's child still runs";
        }
    }
}

// A wait for the job that is shorter than lp's work gives nothing, with lp
// still at work, and control back to its owner; the job then ends as it
// would have. An lp that is done sooner ends the first wait.
TEST_F(StandInLp, AWaitShorterThanLpsWorkGivesNothingAndTheJobGoesOn) {
    struct Row {
        const char* what;
        const char* body;
        bool slow;
        bool printed;
        const char* requestIdOrReason;
    };
    const Row rows[] = {
        {"done at once", "cat >/dev/null\necho 'request id is desk-3 (1 file(s))'", false, true, "desk-3"},
        {"takes longer", "cat >/dev/null\nsleep 1\necho 'request id is desk-4 (1 file(s))'", true, true, "desk-4"},
        {"takes longer and fails", "cat >/dev/null\nsleep 1\necho 'lp: Error - paper jam' >&2\nexit 1", true, false,
         "lp: Error - paper jam"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeLp("echo $$ > \"$OUT/lp.pid\"\n" + std::string(row.body) + "\nrm -f \"$OUT/lp.pid\"");
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        SpoolerJob job(starPages(1, 3));
        const std::optional<SpoolerOutcome> first = job.waitFor(300ms);
        const Clock::duration waited = Clock::now() - start;
        EXPECT_EQ(!first, row.slow);
        if (row.slow) {
            EXPECT_GE(waited, 300ms);
            EXPECT_LT(waited, 900ms) << "the wait lasted until lp had ended";
            EXPECT_TRUE(std::filesystem::exists(file("lp.pid"))) << "lp had ended by the end of the wait";
        }
        const SpoolerOutcome outcome = job.finish();
        ASSERT_EQ(outcome.result.ok(), row.printed) << outcome.result.reason();
        EXPECT_EQ(outcome.result.ok() ? outcome.result->requestId : outcome.result.reason(), row.requestIdOrReason);
        EXPECT_EQ(outcome.end, SpoolerEnd::Finished);
        if (first) {
            EXPECT_EQ(first->result.ok(), outcome.result.ok()) << "the job ended twice, two ways";
        }
    }
    EXPECT_EQ(SlowPrintAfter, 1000ms);
}

// A job given up while lp works ends lp's group with it, lp and what it
// started, and does not wait for lp's end.
TEST_F(StandInLp, AJobGivenUpWhileLpWorksEndsLp) {
    writeLp("echo $$ > \"$OUT/lp.pid\"\nsleep 100000 & echo $! > \"$OUT/child.pid\"\ncat >/dev/null\nsleep 100000");
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    {
        SpoolerJob job(starPages(1, 3));
        ASSERT_FALSE(job.waitFor(300ms)) << "lp ended by itself";
    }
    EXPECT_LT(Clock::now() - start, 5s) << "the job waited for lp";
    EXPECT_TRUE(processEnded(pidIn("lp.pid"))) << "lp still runs";
    EXPECT_TRUE(processEnded(pidIn("child.pid"))) << "lp's child still runs";
}

TEST_F(StandInLp, AChildLeftHoldingLpsOutputDoesNotHoldTheJobUp) {
    writeLp("cat > \"$OUT/job\"\nsleep 100000 & echo $! > \"$OUT/child.pid\"\necho 'request id is desk-2'\nexit 0");
    SpoolerWatch watch;
    watch.deadline = 20s;
    const SpoolerOutcome outcome = printThroughSpooler(starPages(1, 3), watch);
    EXPECT_TRUE(outcome.result.ok()) << outcome.result.reason();
    EXPECT_EQ(readBytes(file("job")).size(), 3u * 81u + 1u);
    EXPECT_TRUE(processEnded(pidIn("child.pid"))) << "what lp left behind still runs";
}

// A termination signal as the terminal sees it: noted by a handler, held
// back while the program works and let in during the wait.
std::atomic<int> signalNoted{0};
extern "C" void noteSignal(int signalNumber) { signalNoted = signalNumber; }

TEST_F(StandInLp, ATerminationSignalWhileLpHangsEndsLpAndItsGroup) {
    writeLp("echo $$ > \"$OUT/lp.pid\"\ntrap '' HUP\nsleep 100000 & echo $! > \"$OUT/child.pid\"\nwait");
    struct sigaction noting {}, previous {};
    noting.sa_handler = noteSignal;
    sigemptyset(&noting.sa_mask);
    ::sigaction(SIGTERM, &noting, &previous);
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &term, &before);
    sigset_t letIn = before;
    sigdelset(&letIn, SIGTERM);
    signalNoted = 0;

    // The signal comes once lp is waiting (the thread, too, holds it back).
    std::thread sender([this] {
        for (int tries = 0; tries < 500 && !std::filesystem::exists(file("child.pid")); ++tries)
            std::this_thread::sleep_for(10ms);
        ::kill(::getpid(), SIGTERM);
    });
    SpoolerWatch watch;
    watch.deadline = 20s;
    watch.wait = [&letIn](pollfd* watched, nfds_t count, int timeoutMs) {
        const timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
        return ::ppoll(watched, count, timeoutMs < 0 ? nullptr : &limit, &letIn);
    };
    watch.runEnding = [] { return signalNoted != 0; };
    const SpoolerOutcome outcome = printThroughSpooler(starPages(1, 3), watch);
    sender.join();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGTERM, &previous, nullptr);

    EXPECT_EQ(outcome.end, SpoolerEnd::RunEnding);
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_TRUE(processEnded(pidIn("lp.pid"))) << "lp still runs";
    EXPECT_TRUE(processEnded(pidIn("child.pid"))) << "lp's child still runs";
}

TEST_F(StandInLp, AClosedTerminalWhileLpHangsEndsLpAndItsGroup) {
    writeLp("echo $$ > \"$OUT/lp.pid\"\ntrap '' HUP\nsleep 100000 & echo $! > \"$OUT/child.pid\"\nwait");
    int terminal[2];
    ASSERT_EQ(::pipe2(terminal, O_CLOEXEC), 0);
    std::thread hangUp([this, &terminal] {
        for (int tries = 0; tries < 500 && !std::filesystem::exists(file("child.pid")); ++tries)
            std::this_thread::sleep_for(10ms);
        ::close(terminal[1]);
    });
    SpoolerWatch watch;
    watch.deadline = 20s;
    watch.terminal = terminal[0];
    const SpoolerOutcome outcome = printThroughSpooler(starPages(1, 3), watch);
    hangUp.join();
    ::close(terminal[0]);

    EXPECT_EQ(outcome.end, SpoolerEnd::TerminalClosed);
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_TRUE(processEnded(pidIn("lp.pid"))) << "lp still runs";
    EXPECT_TRUE(processEnded(pidIn("child.pid"))) << "lp's child still runs";
}

TEST_F(StandInLp, AParentThatIgnoresChildStatusDoesNotLoseLpsOwn) {
    // With SIGCHLD ignored the system would reap lp at once and its exit
    // status could not be read: the job would count as failed.
    writeLp("cat > \"$OUT/job\"");
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGCHLD, &ignore, &previous);
    PrintResult result = print({{"a line"}});
    struct sigaction after {};
    ::sigaction(SIGCHLD, &previous, &after);
    EXPECT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(readBytes(file("job")), "a line\r\n\f");
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the setting is given back";
}

TEST_F(StandInLp, NoLpOnPath) {
    noLpAnywhere();
    PrintResult result = print({{"a line"}});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.reason(), "lp could not be started: No such file or directory");
}

}  // namespace
}  // namespace se
