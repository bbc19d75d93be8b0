/*
 * Exercises file storage in a temporary folder: atomic writes, the queue of asynchronous reads and
 * writes, moving files aside, name checks and the choice of data folder. Queued work runs on a
 * main thread dispatch or a flush, and the completion callbacks arrive in a later dispatch. Some
 * tests change state of the whole process, such as a resource limit or an environment variable,
 * and put it back before they end.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public Testing::RuntimeTest {
protected:
    // Counts the direct entries of the folder, subfolders included but not what they hold. A
    // leftover temporary therefore raises the count. The folder must exist, or the iterator
    // throws.
    int FilesIn(const fs::path& folder) const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++n;
        return n;
    }
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaries) {
    const fs::path file = TempDir() / "saves" / "progress.dat";
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(file, "first", &error)) << error;
    // The explicit length carries the text past its embedded null; without it the string would
    // stop after "se".
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(Files::ReadAll(file), std::string("se\0cond", 7));
    // The test does not create "saves" itself, so the write has to. One entry means that neither
    // write left a temporary beside the target.
    EXPECT_EQ(FilesIn(file.parent_path()), 1);

    EXPECT_FALSE(Files::ReadAll(TempDir() / "missing", &error));
    EXPECT_NE(error.find("missing: No such file"), std::string::npos) << error;
}

TEST_F(FilesTest, TemporariesOfAKilledWriterGoWithTheNextWrite) {
    const fs::path file = TempDir() / "progress.dat";
    ASSERT_TRUE(Files::WriteAtomic(file, "old"));
    // A writer killed before its rename leaves its temporary; no process has the largest pid.
    const fs::path stale = TempDir() / ".progress.dat.tmp-2147483646-1";
    // Differs from the stale name only in the target it belongs to, so a sweep that matched on the
    // suffix alone would remove it too.
    const fs::path otherFile = TempDir() / ".other.dat.tmp-2147483646-1";
    ASSERT_TRUE(Files::WriteAtomic(stale, "half"));
    ASSERT_TRUE(Files::WriteAtomic(otherFile, "half"));
    ASSERT_TRUE(Files::WriteAtomic(file, "new"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(otherFile));  // another target's leftovers wait for that target
    EXPECT_EQ(Files::ReadAll(file), "new");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileUntouched) {
    const fs::path file = TempDir() / "progress.dat";
    ASSERT_TRUE(Files::WriteAtomic(file, "old"));

    // The disk fills up part way: the file size limit stands in for a full disk.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Crossing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that WriteAtomic can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // so lowering that would make the restore fail.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = Files::WriteAtomic(file, std::string(5000, 'x'), &error);
    // Restored before the expectations run, so that a failure message written to a file does not
    // hit the limit as well.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("progress.dat"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAll(file), "old");
    // The part that did get written must be gone too, not only kept out of the target.
    EXPECT_EQ(FilesIn(TempDir()), 1);

    // A target that cannot be replaced is a failure too.
    fs::create_directory(TempDir() / "folder");
    // A plain file cannot be renamed over a directory, so this write fails at its last step rather
    // than while writing data.
    EXPECT_FALSE(Files::WriteAtomic(TempDir() / "folder", "x", &error));
    EXPECT_TRUE(fs::is_directory(TempDir() / "folder"));
}

TEST_F(FilesTest, QueuedWritesLandInOrderAndCompleteOnceInALaterDispatch) {
    const fs::path file = TempDir() / "config.dat";
    std::vector<std::string> completions;
    auto first = Files::WriteAsync(file, "one");
    auto second = Files::WriteAsync(file, "two");
    auto read = Files::ReadAsync(file);
    auto missing = Files::ReadAsync(TempDir() / "none");
    first.OnCompletedAlways(
        [&](const Operation<bool>& op) { completions.push_back(op.Succeeded() ? "1" : "-"); });
    second.OnCompletedAlways(
        [&](const Operation<bool>& op) { completions.push_back(op.Succeeded() ? "2" : "-"); });
    read.OnCompletedAlways([&](const Operation<std::string>& op) { completions.push_back(op.Result()); });
    // The two reads are in the queue as well but are not counted.
    EXPECT_EQ(Files::PendingWrites(), 2);
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(fs::exists(file));

    Runtime::DispatchMainThread();  // works through the queue
    EXPECT_EQ(Files::PendingWrites(), 0);
    EXPECT_TRUE(second.Succeeded());
    // The read was queued after both writes, so it sees the second text and not the first.
    EXPECT_EQ(read.Result(), "two");
    EXPECT_EQ(missing.Status(), OperationStatus::Failed);
    EXPECT_NE(missing.Error().find("none"), std::string::npos);
    // The operations are done by now, yet no callback has run: completion is announced in a later
    // dispatch, not inside the one that did the work.
    EXPECT_TRUE(completions.empty());

    RunFrames(3);
    // Each callback appears once although several frames ran, in the order in which the work was
    // queued.
    EXPECT_EQ(completions, (std::vector<std::string>{"1", "2", "two"}));
    EXPECT_EQ(Files::ReadAll(file), "two");
}

TEST_F(FilesTest, FlushWritesFinishesTheQueueAtOnce) {
    LogCapture log;
    auto ok = Files::WriteAsync(TempDir() / "a", "a");
    // The first write makes "a" a plain file, so it cannot serve as a folder here. This relies on
    // the queue keeping its order.
    auto bad = Files::WriteAsync(TempDir() / "a" / "under-a-file", "b");
    Files::FlushWrites();
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(bad.Status(), OperationStatus::Failed);
    EXPECT_EQ(log.Count(LogLevel::Error, "under-a-file"), 1);
    EXPECT_EQ(Files::ReadAll(TempDir() / "a"), "a");
}

TEST_F(FilesTest, MoveAsideTakesAnUnusedName) {
    const fs::path file = TempDir() / "prefs.json";
    Files::WriteAtomic(file, "1");
    // The new name is the old one, a dot, the given word and a number. The second move finds -1
    // taken and goes on to -2, which leaves the earlier copy intact.
    EXPECT_EQ(Files::MoveAside(file, "rejected"), TempDir() / "prefs.json.rejected-1");
    Files::WriteAtomic(file, "2");
    EXPECT_EQ(Files::MoveAside(file, "rejected"), TempDir() / "prefs.json.rejected-2");
    EXPECT_EQ(Files::ReadAll(TempDir() / "prefs.json.rejected-1"), "1");
    EXPECT_FALSE(Files::MoveAside(file, "rejected"));  // nothing left to move
}

TEST_F(FilesTest, SafeFileNames) {
    // "..x" shows that only the exact names "." and ".." are refused, not names that begin with
    // dots.
    for (const char* name : {"progress", "Car 1.json", "..x"})
        EXPECT_TRUE(Files::IsSafeFileName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "/abs", "a\\b"})
        EXPECT_FALSE(Files::IsSafeFileName(name)) << name;
    EXPECT_FALSE(Files::IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, DataFolderFollowsXdgUnlessChosen) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    // An empty path means no chosen folder, so the location comes from the environment again.
    Files::SetDataFolder({});
    EXPECT_EQ(Files::DataFolder(), fs::path("/data/home/velmora"));
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    Files::SetDataFolder({});
    // Only the last two parts are compared, as what precedes them depends on the user's home.
    EXPECT_EQ(Files::DataFolder().filename(), "velmora");
    EXPECT_EQ(Files::DataFolder().parent_path().filename(), "share");
    Files::SetDataFolder(TempDir());
    EXPECT_EQ(Files::DataFolder(), TempDir());
    // A variable that was not set is removed again, since set but empty is a different state.
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    Files::SetDataFolder({});
}

}  // namespace
}  // namespace Engine
