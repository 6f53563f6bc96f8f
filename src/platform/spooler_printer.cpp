#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace se {

namespace {

// Enough of lp's errors to find its first line.
constexpr std::size_t KeptErrorBytes = 4096;

// The two ends of a pipe, closed when they go out of use.
struct Pipe {
    int read = -1;
    int write = -1;

    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    static void close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~Pipe() {
        close(read);
        close(write);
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

std::string jobBytes(const std::vector<std::string>& lines) {
    std::string job;
    for (const std::string& line : lines) {
        job += line;
        job += "\r\n";
    }
    return job;
}

// The first line of lp's errors that says something, without its line end.
std::string firstLine(const std::string& errors) {
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        std::string line = errors.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) return line;
        start = end + 1;
    }
    return {};
}

// Writes the job to lp's input and reads its output and errors until it
// closes them, all at once, so that neither side waits for the other. The
// output is dropped; the errors are kept up to KeptErrorBytes. False when
// the job could not be written whole.
bool exchange(Pipe& input, Pipe& output, Pipe& errors, const std::string& job, std::string& errorText) {
    // Writing to lp after it has gone must fail with EPIPE, not end the
    // program.
    SignalSetting sigpipeIgnored(SIGPIPE, SIG_IGN);
    ::fcntl(input.write, F_SETFL, ::fcntl(input.write, F_GETFL) | O_NONBLOCK);
    bool written = true;
    std::size_t done = 0;
    if (job.empty()) Pipe::close(input.write);
    std::array<char, 4096> buffer{};
    while (input.write >= 0 || output.read >= 0 || errors.read >= 0) {
        std::array<pollfd, 3> watched{};
        watched[0] = {input.write, POLLOUT, 0};
        watched[1] = {output.read, POLLIN, 0};
        watched[2] = {errors.read, POLLIN, 0};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            written = written && input.write < 0;
            break;
        }
        if (input.write >= 0 && watched[0].revents != 0) {
            ssize_t n = ::write(input.write, job.data() + done, job.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                if (done == job.size()) Pipe::close(input.write);
            } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                written = false;  // lp has closed its input
                Pipe::close(input.write);
            }
        }
        for (std::size_t i = 1; i <= 2; ++i) {
            int& fd = i == 1 ? output.read : errors.read;
            if (fd < 0 || watched[i].revents == 0) continue;
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                std::size_t room = KeptErrorBytes - std::min(errorText.size(), KeptErrorBytes);
                if (i == 2) errorText.append(buffer.data(), std::min(static_cast<std::size_t>(n), room));
            } else if (n == 0 || errno != EINTR) {
                Pipe::close(fd);
            }
        }
    }
    return written && done == job.size();
}

}  // namespace

PrintResult printThroughSpooler(const std::vector<std::string>& cp437Lines) {
    // Started by a parent that ignores SIGCHLD, the program would have lp
    // reaped by the system, and its exit status lost: the default holds
    // until lp's status is read.
    SignalSetting childStatusKept(SIGCHLD, SIG_DFL);
    Pipe input, output, errors;
    if (!input.open() || !output.open() || !errors.open())
        return PrintResult{false, std::string("no pipe to lp: ") + std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write, STDERR_FILENO);
    // lp starts with every signal in its default state and none blocked,
    // whatever this program has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char lp[] = "lp";
    char silent[] = "-s";
    char* arguments[] = {lp, silent, nullptr};
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, lp, &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return PrintResult{false, std::string("lp could not be started: ") + std::strerror(spawned)};

    // Only lp holds these ends now, so each pipe ends when lp closes it.
    Pipe::close(input.read);
    Pipe::close(output.write);
    Pipe::close(errors.write);

    std::string errorText;
    const bool written = exchange(input, output, errors, jobBytes(cp437Lines), errorText);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return PrintResult{false, std::string("lp was lost: ") + std::strerror(errno)};
    }
    const std::string said = firstLine(errorText);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && written) return PrintResult{true, {}};
    if (!said.empty()) return PrintResult{false, said};
    if (WIFSIGNALED(status)) return PrintResult{false, "lp was ended by signal " + std::to_string(WTERMSIG(status))};
    if (!written) return PrintResult{false, "lp did not take the whole job"};
    return PrintResult{false, "lp ended with status " + std::to_string(WEXITSTATUS(status))};
}

}  // namespace se
