#include "engine/app/desktop/url_opener_desktop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

// The opener is started in a grandchild so that nothing is left to reap: the
// child exits at once, and the grandchild belongs to init from then on. A
// pipe closed on exec tells whether the program started.
bool DesktopUrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logWarning("Refused to open \"{}\": not a plain web address", url);
        return false;
    }
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        logWarning("Cannot open {}: {}", url, std::strerror(errno));
        return false;
    }
    // Built before fork: the child only calls what is safe after it.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(status[0]);
        close(status[1]);
        logWarning("Cannot open {}: {}", url, std::strerror(error));
        return false;
    }
    if (child == 0) {
        close(status[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(argv[0], argv);
            const int error = errno;
            (void)!write(status[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(status[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(status[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(status[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(status[0]);
    if (got > 0) {
        logWarning("Cannot open {} with {}: {}", url, program_, std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
