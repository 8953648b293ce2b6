// plenivo_peak_memory MAX_MB COMMAND...: runs the command and fails when it fails or when its peak
// resident memory went above MAX_MB. For the tests that bound a run's memory.
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plenivo_peak_memory MAX_MB COMMAND [ARGS...]\n");
        return 2;
    }
    long maxMb = std::strtol(argv[1], nullptr, 10);
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execv(argv[2], argv + 2);
        std::perror("plenivo_peak_memory: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 2;
    long peakMb = usage.ru_maxrss / 1024;  // kilobytes on Linux
    std::fprintf(stderr, "[Memory] peak resident %ld MB (limit %ld MB)\n", peakMb, maxMb);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "plenivo_peak_memory: the command failed (status %d)\n", status);
        return 1;
    }
    return peakMb <= maxMb ? 0 : 1;
}
