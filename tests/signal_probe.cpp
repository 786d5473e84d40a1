// Starts a program, sends it a signal at a chosen moment of its start, and
// tells how it ended. Used by quit_signal.sh.
//
// Usage: signal_probe TERM|INT libs|wall N PROGRAM
// The moment is when the process has N shared libraries loaded ("libs": the
// same point of its start however busy the machine is) or N milliseconds on
// the clock after its exec ("wall").
// Exit status: 0 when the program ended by itself with status 0; 1 when it
// ended otherwise or not within 60 s, or when at a "libs" moment it neither
// caught nor held back the signal yet; 3 when at a "wall" moment it did not
// (it was killed, and nothing was learned: on a busy machine it may not have
// run yet, and the caller may try again).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Whether the process has the signal in hand: it catches it (SigCgt) or
// holds it back for later (SigBlk).
bool handles(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    unsigned long long mask = 0;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0 || line.rfind("SigBlk:", 0) == 0) {
            mask |= std::strtoull(line.c_str() + 7, nullptr, 16);
        }
    }
    return (mask >> (signal - 1)) & 1;
}

// How many shared libraries the process has loaded so far.
int librariesLoaded(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const auto path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
            libraries.insert(line.substr(path));
        }
    }
    return static_cast<int>(libraries.size());
}

// Whether the process now runs the given program (its exec is done).
bool runs(pid_t pid, const std::string& program) {
    char target[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 && std::string(target, length) == program;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: signal_probe TERM|INT libs|wall N PROGRAM\n");
        return 2;
    }
    const int signal = std::strcmp(argv[1], "INT") == 0 ? SIGINT : SIGTERM;
    const bool onLibraries = std::strcmp(argv[2], "libs") == 0;
    const int count = std::atoi(argv[3]);
    const char* unit = onLibraries ? "libraries loaded" : "ms";
    char program[PATH_MAX];
    if (!realpath(argv[4], program)) {
        std::perror(argv[4]);
        return 2;
    }

    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!runs(pid, program) && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const auto exec = Clock::now();
    auto due = [&] {
        if (onLibraries) return librariesLoaded(pid) >= count;
        return Clock::now() - exec >= std::chrono::milliseconds(count);
    };
    while (!due() && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!handles(pid, signal)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::printf("SIG%s left to its default at %s %s of its start\n", argv[1], argv[3], unit);
        return onLibraries ? 1 : 3;
    }
    kill(pid, signal);
    const auto endBy = Clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > endBy) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            std::printf("still running 60 s after SIG%s\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFSIGNALED(status)) {
        std::printf("ended by signal %d after SIG%s at %s %s\n", WTERMSIG(status), argv[1], argv[3],
                    unit);
        return 1;
    }
    std::printf("exit status %d after SIG%s at %s %s\n", WEXITSTATUS(status), argv[1], argv[3],
                unit);
    return WEXITSTATUS(status) == 0 ? 0 : 1;
}
