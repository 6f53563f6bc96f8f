// Runs a program as a child and writes what the system counted for it:
// its user and system CPU time in microseconds, its peak resident memory in
// kilobytes and its exit status, on one line to RESULT_FILE.
//
//     measured_run RESULT_FILE PROGRAM [ARGUMENTS...]
//
// The start-up benchmark (startup_benchmark.py) starts the programs it
// compares through it: a process's peak memory counts the process it was
// before exec too, and this small one stays below what it measures, where
// the benchmark's Python would not. It uses only the C library, so that it
// loads no C++ runtime of its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: measured_run RESULT_FILE PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return 1;
    std::FILE* result = std::fopen(argv[1], "w");
    if (result == nullptr) return 1;
    const long long user = usage.ru_utime.tv_sec * 1000000LL + usage.ru_utime.tv_usec;
    const long long system = usage.ru_stime.tv_sec * 1000000LL + usage.ru_stime.tv_usec;
    std::fprintf(result, "%lld %lld %ld %d\n", user, system, usage.ru_maxrss,
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return std::fclose(result) == 0 ? 0 : 1;
}
