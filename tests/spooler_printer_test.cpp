// The printer on this machine, with stand-in lp commands on PATH: one that
// records its job, ones that fail in each way, and none at all.
#include "platform/spooler_printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "store_test_support.h"

namespace se {
namespace {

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
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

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

private:
    test::TempDir dir_;
    std::string oldPath_;
};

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

TEST_F(StandInLp, TheJobReachesLpWholeAsCodePage437LinesWithCrLf) {
    writeLp("printf '%s\\n' \"$@\" > \"$OUT/args\"\n"
            "printf 'LPDEST=%s\\n' \"$LPDEST\" >> \"$OUT/args\"\n"
            "cat > \"$OUT/job\"\n"
            "echo 'request id is desk-1 (1 file(s))'\n"
            "echo 'a note from lp' >&2");
    ::setenv("LPDEST", "desk", 1);
    PrintResult result;
    const std::string shown = outputWhile(file("captured"), [&] {
        result = printThroughSpooler({"                           S P E C I A L", "", "Caf\x82 10K \xB1"});
    });
    ::unsetenv("LPDEST");

    EXPECT_TRUE(result.printed);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(readBytes(file("job")), "                           S P E C I A L\r\n\r\nCaf\x82 10K \xB1\r\n");
    // Only -s; the destination is what the user set for lp.
    EXPECT_EQ(readBytes(file("args")), "-s\nLPDEST=desk\n");
    EXPECT_EQ(shown, "") << "lp's output reached the terminal";
}

TEST_F(StandInLp, ALargeJobIsHandedOverWhileLpTalks) {
    // lp writes more than a pipe holds before it reads: neither side waits
    // for the other.
    writeLp("i=0; while [ $i -lt 3000 ]; do echo 'progress line of some length, going on and on' >&2; "
            "i=$((i+1)); done\n"
            "cat > \"$OUT/job\"");
    std::vector<std::string> lines(20000, std::string(79, '-'));
    PrintResult result = printThroughSpooler(lines);
    EXPECT_TRUE(result.printed);
    EXPECT_EQ(std::filesystem::file_size(file("job")), 20000u * 81u);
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeLp(row.body);
        // A write to an lp that has gone must not end this process.
        PrintResult result = printThroughSpooler(std::vector<std::string>(row.lines, std::string(79, '*')));
        EXPECT_FALSE(result.printed);
        EXPECT_EQ(result.failure, row.failure);
    }
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "SIGPIPE is given back as it was";
}

TEST_F(StandInLp, AParentThatIgnoresChildStatusDoesNotLoseLpsOwn) {
    // With SIGCHLD ignored the system would reap lp at once and its exit
    // status could not be read: the job would count as failed.
    writeLp("cat > \"$OUT/job\"");
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGCHLD, &ignore, &previous);
    PrintResult result = printThroughSpooler({"a line"});
    struct sigaction after {};
    ::sigaction(SIGCHLD, &previous, &after);
    EXPECT_TRUE(result.printed) << result.failure;
    EXPECT_EQ(readBytes(file("job")), "a line\r\n");
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the setting is given back";
}

TEST_F(StandInLp, NoLpOnPath) {
    noLpAnywhere();
    PrintResult result = printThroughSpooler({"a line"});
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.failure, "lp could not be started: No such file or directory");
}

}  // namespace
}  // namespace se
