#include "engine/storage/Files.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <system_error>

namespace Engine::Files {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& ChosenDataFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

fs::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "velmora";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* entry = getpwuid(getuid()))
            home = entry->pw_dir;
    }
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "velmora";
}

std::string Reason(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

bool WriteAllBytes(int fd, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Queued file work. The game is single-threaded, so the queue is worked through on the main thread: at the
// next dispatch of main-thread work after a request (part of every frame), or at once by FlushWrites.
// One queue for reads and writes keeps every path's operations in the order they were asked for.
struct Job {
    fs::path path;
    bool write = false;
    std::string bytes;
    Operation<bool> written;
    Operation<std::string> read;
};

std::deque<Job>& Queue() {
    static std::deque<Job> queue;
    return queue;
}

void RunJob(Job& job) {
    std::string error;
    if (job.write) {
        if (WriteAtomic(job.path, job.bytes, &error)) {
            job.written.Succeed(true);
        } else {
            Log::Error("Cannot save {}", error);
            job.written.Fail(error);
        }
    } else if (auto bytes = ReadAll(job.path, &error)) {
        job.read.Succeed(std::move(*bytes));
    } else {
        job.read.Fail(error);
    }
}

void WorkQueue() {
    // A job's completion runs in a later dispatch, so nothing re-enters the queue while it is worked.
    auto& queue = Queue();
    while (!queue.empty()) {
        Job job = std::move(queue.front());
        queue.pop_front();
        RunJob(job);
    }
}

}  // namespace

const fs::path& DataFolder() {
    auto& chosen = ChosenDataFolder();
    if (!chosen)
        chosen = DefaultDataFolder();
    return *chosen;
}

void SetDataFolder(fs::path folder) {
    if (folder.empty()) {
        ChosenDataFolder().reset();
    } else {
        ChosenDataFolder() = std::move(folder);
    }
}

std::optional<std::string> ReadAll(const fs::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Reason(path, errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetError(error, Reason(path, errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Temporary files of a writer that was killed before its rename: ".<name>.tmp-<pid>-<n>" of a process that
// no longer runs. They hold nothing the target lacks, so they are removed when the target is next written.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& name) {
    const std::string prefix = "." + name + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(prefix, 0) != 0)
            continue;
        const std::string rest = file.substr(prefix.size());
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), ec);
    }
}

bool WriteAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    static unsigned counter = 0;
    if (path.filename().empty()) {
        SetError(error, path.string() + ": not a file name");
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        SetError(error, path.string() + ": cannot create its folder: " + ec.message());
        return false;
    }
    const fs::path temp = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                    "-" + std::to_string(++counter));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Reason(path, errno));
        return false;
    }
    int failure = 0;
    bool ok = WriteAllBytes(fd, bytes, failure);
    // The bytes must be on the disk before the rename makes them the file: a crash then leaves old or new.
    if (ok && ::fsync(fd) != 0) {
        failure = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, Reason(path, failure));
        return false;
    }
    // Makes the rename itself durable. The new file is in place by now, so a failure here is only a warning.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        Log::Warning("{}: folder not synced: {}", folder.string(), std::strerror(errno));
    if (dir >= 0)
        ::close(dir);
    RemoveStaleTemporaries(folder, path.filename().string());
    return true;
}

Operation<bool> WriteAsync(const fs::path& path, std::string bytes) {
    auto op = Operation<bool>::Create();
    Queue().push_back(Job{path, true, std::move(bytes), op, {}});
    Detail::PostToMainThread(WorkQueue);
    return op;
}

Operation<std::string> ReadAsync(const fs::path& path) {
    auto op = Operation<std::string>::Create();
    Queue().push_back(Job{path, false, {}, {}, op});
    Detail::PostToMainThread(WorkQueue);
    return op;
}

void FlushWrites() {
    WorkQueue();
}

int PendingWrites() {
    int count = 0;
    for (const Job& job : Queue())
        count += job.write ? 1 : 0;
    return count;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view suffix) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path;
        aside += "." + std::string(suffix) + "-" + std::to_string(n);
        if (fs::exists(aside, ec))
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Log::Error("Cannot move {} aside: {}", path.string(), std::strerror(errno));
            return std::nullopt;
        }
        return aside;
    }
    Log::Error("Cannot move {} aside: no unused name", path.string());
    return std::nullopt;
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

}  // namespace Engine::Files
