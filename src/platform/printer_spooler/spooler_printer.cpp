#include "platform/printer_spooler/spooler_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/files_posix/unique_fd.h"
#include "text/cp437.h"
#include "text/utf8.h"

extern char** environ;

namespace se {

namespace {

using Clock = std::chrono::steady_clock;

// Enough of lp's output and of its errors to find the line that matters.
constexpr std::size_t KeptBytes = 4096;
// How long lp's group has to end after SIGTERM before SIGKILL ends it.
constexpr std::chrono::milliseconds EndingGrace{1000};
// How often lp is looked at where the system gives no descriptor to watch
// it by.
constexpr int LookEveryMs = 50;
// The shortest sheet a job may meet is Letter, 11 inches tall (A4 is 11.7).
constexpr int SheetTenthsOfAnInch = 110;
// The shortest page the reports make; a sheet never has fewer lines.
constexpr int ShortestPage = 66;

// The two ends of a pipe, each closed once, when it goes out of use.
struct Pipe {
    posix::UniqueFd read;
    posix::UniqueFd write;

    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read.reset(ends[0]);
        write.reset(ends[1]);
        return true;
    }
};

// A signal's disposition set for as long as the job is handed over, and
// set back as it was afterwards.
class SignalSetting {
public:
    SignalSetting(int signalNumber, void (*handler)(int)) : signal_(signalNumber) {
        struct sigaction setting {};
        setting.sa_handler = handler;
        sigemptyset(&setting.sa_mask);
        ::sigaction(signal_, &setting, &previous_);
    }
    ~SignalSetting() { ::sigaction(signal_, &previous_, nullptr); }
    SignalSetting(const SignalSetting&) = delete;
    SignalSetting& operator=(const SignalSetting&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

int millisecondsUntil(Clock::time_point when) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 24LL * 3600 * 1000));
}

// The running lp. Its process group has lp's process id, which stays lp's
// until lp is reaped: the group is only signalled before that.
class Lp {
public:
    explicit Lp(pid_t pid) : pid_(pid), ended_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}

    // Readable once lp has ended; -1 where the system has no such
    // descriptor, and lp is looked at every LookEveryMs instead.
    int endedFd() const { return ended_.get(); }

    // Whether lp has ended, leaving it to be reaped.
    bool hasEnded() const {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno != EINTR) return true;  // no such child: nothing is left to wait for
        }
        return info.si_pid == pid_;
    }

    // Ends lp's group: SIGTERM, up to grace for lp to end, then SIGKILL for
    // whatever is left (lp itself, or what it started).
    void endGroup(std::chrono::milliseconds grace) const {
        ::kill(-pid_, SIGTERM);
        const Clock::time_point until = Clock::now() + grace;
        while (!hasEnded() && Clock::now() < until) {
            const int waitMs = std::min(millisecondsUntil(until), LookEveryMs);
            if (ended_) {
                pollfd watched{ended_.get(), POLLIN, 0};
                ::poll(&watched, 1, waitMs);
            } else {
                const timespec pause{0, static_cast<long>(waitMs) * 1000000L};
                ::nanosleep(&pause, nullptr);
            }
        }
        ::kill(-pid_, SIGKILL);
    }

    // Reaps lp: its wait status, or nothing when it was lost.
    std::optional<int> reap() const {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) return std::nullopt;
        }
        return status;
    }

private:
    pid_t pid_;
    posix::UniqueFd ended_;
};

// Each line as UTF-8, ended by CR LF; each page ended by a form feed.
std::string jobBytes(const std::vector<PrintPage>& pages) {
    std::string job;
    for (const PrintPage& page : pages) {
        for (const std::string& line : page) {
            job += utf8OfCp437(line);
            job += "\r\n";
        }
        job += '\f';
    }
    return job;
}

// A line of lp's errors as it may be shown: the control characters, which a
// terminal acts on (the Esc that starts a sequence, cursor moves, the bell,
// and the C1 controls, as UTF-8 or as single bytes), are removed, so what
// is left of a sequence is plain text; a tab becomes a blank, and trailing
// blanks go.
std::string withoutControls(const std::string& line) {
    std::string shown;
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\t') {
            shown += ' ';
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            ++i;
        } else if (byte < 0x80) {
            shown += line[i++];
        } else if (const Utf8Character c = utf8CharacterAt(line, i); c.valid) {
            const bool c1 = c.character < 0xA0;
            if (!c1) shown.append(line, i, c.length);
            i += c.length;
        } else {
            if (byte >= 0xA0) shown += line[i];  // a letter of a single-byte character set
            ++i;
        }
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

// The first line of lp's errors that says something.
std::string firstLine(const std::string& errors) {
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        std::string line = withoutControls(errors.substr(start, end - start));
        if (!line.empty()) return line;
        start = end + 1;
    }
    return {};
}

std::string durationText(std::chrono::milliseconds deadline) {
    const auto ms = deadline.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

void setNonBlocking(const posix::UniqueFd& fd) {
    if (fd) ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
}

// Why the exchange with lp stopped before lp had ended.
enum class Stop { None, Deadline, RunEnding, TerminalClosed, WaitFailed };

struct Exchanged {
    bool written = false;  // the whole job went to lp's input
    Stop stop = Stop::None;
    int waitError = 0;  // why the wait failed
};

// Reads what lp has written to fd, keeping it up to KeptBytes. Closes fd at
// its end. When readAll is set (lp has ended) it reads what is there, up to
// what lp can have left in the pipe, instead of one block.
void take(posix::UniqueFd& fd, std::string* kept, bool readAll) {
    constexpr int MostBlocks = 64;
    std::array<char, 4096> buffer{};
    for (int blocks = 0; fd && blocks < MostBlocks; ++blocks) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n > 0) {
            if (kept != nullptr) {
                const std::size_t room = KeptBytes - std::min(kept->size(), KeptBytes);
                kept->append(buffer.data(), std::min(static_cast<std::size_t>(n), room));
            }
            if (!readAll) return;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            fd.reset();
        } else if (errno == EAGAIN) {
            return;
        }
    }
}

// What lp wrote: its output (where it gives the request id) and its errors.
struct LpTexts {
    std::string output;
    std::string errors;
};

// Writes the job to lp's input and reads its output and errors, all at
// once, so that neither side waits for the other, until lp has ended, or
// the deadline has passed, or the watch says the run is ending. What lp
// wrote before it ended is read; output that something lp left behind
// still holds open is not waited for. The exchange goes on only while its
// owner waits: each run stops at the moment it is given, if lp has not
// ended by then, and the next run goes on from there.
class JobExchange {
public:
    JobExchange(const Lp& lp, Pipe& input, Pipe& output, Pipe& errors, const std::string& job,
                const SpoolerWatch& watch, LpTexts& said)
        : lp_(lp), input_(input.write), output_(output.read), errors_(errors.read), job_(job), watch_(watch),
          said_(said), deadline_(Clock::now() + watch.deadline) {
        setNonBlocking(input_);
        setNonBlocking(output_);
        setNonBlocking(errors_);
        if (job_.empty()) input_.reset();
    }

    // How the exchange stopped, or nothing when it is still going on at
    // until (no until: it runs to its end).
    std::optional<Exchanged> run(std::optional<Clock::time_point> until) {
        // Writing to lp after it has gone must fail with EPIPE, not end the
        // program.
        SignalSetting sigpipeIgnored(SIGPIPE, SIG_IGN);
        Exchanged result;
        for (;;) {
            if (std::optional<Stop> stop = stopBeforeWaiting()) {
                result.stop = *stop;
                break;
            }
            if (until && Clock::now() >= *until) return std::nullopt;
            std::array<pollfd, 5> watched = watchedFds();
            const int ready = watch_.wait ? watch_.wait(watched.data(), watched.size(), waitMs(until))
                                          : ::poll(watched.data(), watched.size(), waitMs(until));
            if (ready < 0) {
                if (errno == EINTR) continue;
                result.stop = Stop::WaitFailed;
                result.waitError = errno;
                break;
            }
            if (watch_.terminal >= 0 && (watched[4].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                result.stop = Stop::TerminalClosed;
                break;
            }
            if (input_ && watched[0].revents != 0) feed();
            if (watched[1].revents != 0) take(output_, &said_.output, false);
            if (watched[2].revents != 0) take(errors_, &said_.errors, false);
        }
        result.written = !refused_ && done_ == job_.size();
        return result;
    }

private:
    // Why the exchange ends before the next wait: the run ends, lp has
    // ended (what it wrote is read first: Stop::None), or the deadline has
    // passed; nothing while it goes on.
    std::optional<Stop> stopBeforeWaiting() {
        if (watch_.runEnding && watch_.runEnding()) return Stop::RunEnding;
        if (lp_.hasEnded()) {
            take(output_, &said_.output, true);
            take(errors_, &said_.errors, true);
            return Stop::None;
        }
        if (Clock::now() >= deadline_) return Stop::Deadline;
        return std::nullopt;
    }

    // Until the deadline, or the end of this run, or the next look at
    // whether lp has ended when nothing tells of it.
    int waitMs(std::optional<Clock::time_point> until) const {
        int ms = millisecondsUntil(deadline_);
        if (until) ms = std::min(ms, millisecondsUntil(*until));
        if (lp_.endedFd() < 0) ms = std::min(ms, LookEveryMs);
        return ms;
    }

    std::array<pollfd, 5> watchedFds() const {
        return {{
            {input_.get(), POLLOUT, 0},
            {output_.get(), POLLIN, 0},
            {errors_.get(), POLLIN, 0},
            {lp_.endedFd(), POLLIN, 0},
            {watch_.terminal, 0, 0},  // a hang-up is reported without being asked for
        }};
    }

    // Writes what lp's input takes of the rest of the job; an input lp has
    // closed before the job was whole refuses it.
    void feed() {
        const ssize_t n = ::write(input_.get(), job_.data() + done_, job_.size() - done_);
        if (n > 0) {
            done_ += static_cast<std::size_t>(n);
            if (done_ == job_.size()) input_.reset();
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            refused_ = true;
            input_.reset();
        }
    }

    const Lp& lp_;
    posix::UniqueFd& input_;
    posix::UniqueFd& output_;
    posix::UniqueFd& errors_;
    const std::string& job_;
    const SpoolerWatch& watch_;
    LpTexts& said_;
    const Clock::time_point deadline_;
    bool refused_ = false;  // lp closed its input before the job was whole
    std::size_t done_ = 0;  // bytes of the job written
};

// The arguments of lp: "lp" and an "-o" for each option.
class LpArguments {
public:
    explicit LpArguments(const std::vector<std::string>& options) {
        // Not silent (-s): lp says the request id of the job it took.
        words_ = {"lp"};
        for (const std::string& option : options) {
            words_.push_back("-o");
            words_.push_back(option);
        }
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    char* const* argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

}  // namespace

std::vector<std::string> spoolerOptions(int linesPerPage) {
    // The lines an inch, to a tenth, that give the shortest sheet at least
    // two lines more than the page: the last line of a page never fills
    // the sheet, so the form feed after it never starts an empty one.
    const int lines = std::max(linesPerPage, ShortestPage) + 2;
    const int tenths = (lines * 100 + SheetTenthsOfAnInch - 1) / SheetTenthsOfAnInch;
    const std::string lpi = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return {"document-format=text/plain",
            "page-top=0",
            "page-bottom=0",
            "page-left=0",
            "page-right=0",
            "cpi=10",
            "lpi=" + lpi,
            "wrap=false"};
}

namespace {

// A destination's name, a dash and a number: "desk-12", "Laser-2-3".
bool isRequestId(std::string_view word) {
    const std::size_t dash = word.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == word.size()) return false;
    return word.find_first_not_of("0123456789", dash + 1) == std::string_view::npos;
}

}  // namespace

std::string spoolerRequestId(std::string_view output) {
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string line = withoutControls(std::string(output.substr(start, end - start)));
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t wordEnd = std::min(line.find(' ', at), line.size());
            const std::string_view word = std::string_view(line).substr(at, wordEnd - at);
            if (isRequestId(word)) return std::string(word);
            at = wordEnd + 1;
        }
        start = end + 1;
    }
    return {};
}

namespace {

// A started lp: its process id, or the error number of a start that failed.
struct Spawned {
    pid_t pid = -1;
    int error = 0;
};

// Starts lp with the pipes' far ends as its standard input, output and
// errors.
Spawned spawnLp(const Pipe& input, const Pipe& output, const Pipe& errors, LpArguments& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write.get(), STDERR_FILENO);
    // lp gets none of the program's own files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // lp starts in a session of its own, which makes it the leader of a
    // process group of its own too: it has no controlling terminal, so it
    // can neither read the keyboard nor draw over the form, and the group
    // holds whatever it starts. Every signal is in its default state and
    // none is blocked, whatever this program has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    sigdelset(&signals, SIGKILL);
    sigdelset(&signals, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, "lp", &actions, &attributes, arguments.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return spawned != 0 ? Spawned{-1, spawned} : Spawned{child, 0};
}

// What became of the job, from how the exchange stopped, lp's wait status
// (nothing when it was lost, with the error number why) and what it wrote.
SpoolerOutcome outcomeOf(const Exchanged& exchanged, const std::optional<int>& status, int reapError,
                         const LpTexts& said, const SpoolerWatch& watch) {
    switch (exchanged.stop) {
        case Stop::RunEnding: return {Failure{"the run is ending"}, SpoolerEnd::RunEnding};
        case Stop::TerminalClosed: return {Failure{"the terminal has closed"}, SpoolerEnd::TerminalClosed};
        case Stop::Deadline: return {Failure{"lp did not finish within " + durationText(watch.deadline)}};
        case Stop::WaitFailed: {
            const std::string why = std::strerror(exchanged.waitError);
            return {Failure{"lp could not be waited for: " + why}};
        }
        case Stop::None: break;
    }
    if (!status) return {Failure{std::string("lp was lost: ") + std::strerror(reapError)}};
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && exchanged.written)
        return {PrintedJob{spoolerRequestId(said.output)}};
    if (std::string why = firstLine(said.errors); !why.empty()) return {Failure{std::move(why)}};
    if (WIFSIGNALED(*status)) return {Failure{"lp was ended by signal " + std::to_string(WTERMSIG(*status))}};
    if (!exchanged.written) return {Failure{"lp did not take the whole job"}};
    return {Failure{"lp ended with status " + std::to_string(WEXITSTATUS(*status))}};
}

}  // namespace

// All a job holds from lp's start to its end.
struct SpoolerJob::Exchange {
    // Started by a parent that ignores SIGCHLD, the program would have lp
    // reaped by the system, and its exit status lost: the default holds
    // until lp's status is read.
    SignalSetting childStatusKept{SIGCHLD, SIG_DFL};
    SpoolerWatch watch;
    Pipe input, output, errors;
    std::optional<Lp> lp;
    LpTexts said;
    std::string job;
    std::optional<JobExchange> exchange;
    std::optional<SpoolerOutcome> outcome;  // once the job has ended

    // Goes on with the exchange until then (nothing: to its end). Once lp
    // has ended: lp's ends of the pipes are closed, lp's group is ended (an
    // lp still running gets the grace, what an ended lp left behind is ended
    // at once: nothing of it outlives the job), lp is reaped, and the
    // outcome is kept.
    std::optional<SpoolerOutcome> goOn(std::optional<Clock::time_point> until) {
        if (outcome) return outcome;
        const std::optional<Exchanged> exchanged = exchange->run(until);
        if (!exchanged) return std::nullopt;
        int reapError = 0;
        const std::optional<int> status =
            endLp(exchanged->stop == Stop::None ? std::chrono::milliseconds{0} : EndingGrace, reapError);
        outcome = outcomeOf(*exchanged, status, reapError, said, watch);
        return outcome;
    }

    std::optional<int> endLp(std::chrono::milliseconds grace, int& reapError) {
        input.write.reset();
        output.read.reset();
        errors.read.reset();
        lp->endGroup(grace);
        const std::optional<int> status = lp->reap();
        reapError = errno;
        return status;
    }
};

SpoolerJob::SpoolerJob(const std::vector<PrintPage>& pages, const SpoolerWatch& watch)
    : exchange_(std::make_unique<Exchange>()) {
    Exchange& e = *exchange_;
    e.watch = watch;
    if (!e.input.open() || !e.output.open() || !e.errors.open()) {
        e.outcome = SpoolerOutcome{Failure{std::string("no pipe to lp: ") + std::strerror(errno)}};
        return;
    }
    std::size_t longest = 0;
    for (const PrintPage& page : pages) longest = std::max(longest, page.size());
    LpArguments arguments(spoolerOptions(static_cast<int>(std::min<std::size_t>(longest, 1000))));
    const Spawned spawned = spawnLp(e.input, e.output, e.errors, arguments);
    if (spawned.error != 0) {
        e.outcome = SpoolerOutcome{Failure{std::string("lp could not be started: ") + std::strerror(spawned.error)}};
        return;
    }
    e.lp.emplace(spawned.pid);

    // Only lp holds these ends now, so each pipe ends when lp closes it.
    e.input.read.reset();
    e.output.write.reset();
    e.errors.write.reset();

    e.job = jobBytes(pages);
    e.exchange.emplace(*e.lp, e.input, e.output, e.errors, e.job, e.watch, e.said);
}

// A job that goes unfinished ends lp as the run's end does.
SpoolerJob::~SpoolerJob() {
    if (!exchange_->lp || exchange_->outcome) return;
    int reapError = 0;
    exchange_->endLp(EndingGrace, reapError);
}

std::optional<SpoolerOutcome> SpoolerJob::waitFor(std::chrono::milliseconds patience) {
    return exchange_->goOn(Clock::now() + patience);
}

SpoolerOutcome SpoolerJob::finish() { return *exchange_->goOn(std::nullopt); }

SpoolerOutcome printThroughSpooler(const std::vector<PrintPage>& pages, const SpoolerWatch& watch) {
    return SpoolerJob(pages, watch).finish();
}

}  // namespace se
