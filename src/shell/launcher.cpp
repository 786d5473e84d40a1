// The program that `make run` starts. It holds SIGTERM and SIGINT back, then
// becomes the game (quillowan-game, beside it) in the same process. Loading
// the game's ninety-odd libraries takes up to a tenth of a second on a busy
// machine, and a quit signal in that time would end it by the signal; held
// back, the signal waits across the exec until the game's own handling is in
// place, and the game then ends normally. This program itself needs only the
// C library, so it gets to its first line in a moment.
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int, char** argv) {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    sigprocmask(SIG_BLOCK, &quit, nullptr);

    static const char game[] = "quillowan-game";
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - sizeof game);
    char* slash = length > 0 ? static_cast<char*>(memrchr(path, '/', length)) : nullptr;
    if (!slash) {
        std::fprintf(stderr, "Error: cannot find the game beside this program\n");
        return 1;
    }
    memcpy(slash + 1, game, sizeof game);
    execv(path, argv);
    std::fprintf(stderr, "Error: cannot start %s: %s\n", path, strerror(errno));
    return 1;
}
