/*
 * Places the player's folders, sets damaged files aside and replaces files as a whole, using POSIX
 * calls where the standard library gives no control over flushing. Failures to create a folder,
 * move a file or write one are thrown with the path and the system's reason. The writer works in a
 * fixed order: fill a temporary file, flush it, rename it, then sync the folder.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

[[noreturn]] void failWriting(const fs::path& path, const std::string& why) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), why));
}

// Makes a rename in the folder survive a crash.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path userFolder(UserFolder kind, std::string_view appFolder) {
    // A slash or ".." could lead out of the base folder once appended to it.
    if (appFolder.empty() || appFolder == "." || appFolder == ".." || appFolder.find('/') != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("'{}' is not a folder name for the game's files", appFolder));
    }
    const char* variable = kind == UserFolder::Data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME";
    fs::path base;
    // XDG says a relative path in the variable is to be ignored.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = kind == UserFolder::Data ? fs::path(home) / ".local" / "share" : fs::path(home) / ".config";
    } else {
        throw std::runtime_error(fmt::format("cannot place the game's files: neither {} nor HOME is set", variable));
    }
    fs::path folder = base / appFolder;
    std::error_code error;
    // The return value is also false when the folder already exists, so only the error code tells
    // a failure.
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(fmt::format("cannot create the folder {}: {}", folder.string(), error.message()));
    }
    return folder;
}

fs::path moveAside(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + timestamp();
    fs::path target = base;
    // symlink_status does not follow links, so a dangling link also counts as a taken name; rename
    // would otherwise replace it.
    for (int n = 2; fs::exists(fs::symlink_status(target)); ++n) target = fmt::format("{}-{}", base, n);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("cannot move {} aside to {}: {}", path.string(), target.string(), error.message()));
    }
    return target;
}

void writeFileAtomically(const fs::path& path, std::string_view text) {
    fs::path temporary = path;
    // The process id keeps two running copies from writing the same temporary file, and staying in
    // the same folder lets the rename replace the target in one step.
    temporary += fmt::format(".new-{}", ::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) failWriting(path, std::strerror(errno));
    const char* at = text.data();
    size_t left = text.size();
    // write may accept only part of the text: if 4 of 10 bytes go out, `at` advances by 4 and 6
    // remain for the next round.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken before the cleanup calls, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            failWriting(path, why);
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        failWriting(path, why);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        failWriting(path, why);
    }
    syncFolder(path.parent_path());
}

}  // namespace engine
