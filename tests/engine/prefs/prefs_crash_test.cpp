// Preferences survive a process killed in the middle of saving: a child
// writes 50 KB values in a loop and is killed at random moments; each time a
// fresh store must read one whole value, never a torn or mixed one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using namespace engine;
using prefs_test::PrefsFolderTest;

namespace {

// "value-<round>-<step>-", letters that depend on both, then a CRC of all
// before it: any mix of two values or a cut shows when it is rebuilt.
std::string MakeValue(int round, int step) {
    std::string v = "value-" + std::to_string(round) + "-" + std::to_string(step) + "-";
    std::minstd_rand gen(static_cast<unsigned>(round * 100003 + step + 1));
    while (v.size() < 50 * 1024) v += static_cast<char>('a' + gen() % 26);
    char crc[16];
    std::snprintf(crc, sizeof crc, "|%08lx",
                  crc32(0L, reinterpret_cast<const Bytef*>(v.data()), static_cast<uInt>(v.size())));
    return v + crc;
}

bool ParseValue(const std::string& v, int& round, int& step) {
    return std::sscanf(v.c_str(), "value-%d-%d-", &round, &step) == 2 && v == MakeValue(round, step);
}

// The child: a fresh store of its own (nothing of the parent's threads
// survives a fork), values saved in the background, every third one flushed
// and then reported to the parent as durable.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int round, int report) {
    PrefsStore store(dir);
    for (int step = 1; step < 1000000; ++step) {
        store.SetString("data", MakeValue(round, step));
        if (step % 3 == 1) {
            store.Flush();
            if (::write(report, &step, sizeof step) != sizeof step) _exit(3);
        } else {
            store.Save();
        }
    }
    _exit(0);
}

}  // namespace

using PrefsCrash = PrefsFolderTest;

TEST_F(PrefsCrash, KilledWhileSavingLeavesOneWholeValue) {
    {
        PrefsStore initial(dir);
        initial.SetString("data", MakeValue(0, 0));
    }  // closed: no writer thread left when forking
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const int kRounds = 30;
    int killedAfterMoreThanReported = 0;

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriteUntilKilled(dir, round, fds[1]);
        }
        ::close(fds[1]);

        // Let the first durable value land, then kill at a random point after it.
        int step = 0, lastFlushed = -1;
        pollfd pfd{fds[0], POLLIN, 0};
        ASSERT_EQ(::poll(&pfd, 1, 10000), 1) << "the child never reported a save";
        ASSERT_EQ(::read(fds[0], &lastFlushed, sizeof lastFlushed), (ssize_t)sizeof lastFlushed);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        while (::read(fds[0], &step, sizeof step) == (ssize_t)sizeof step) lastFlushed = step;
        ::close(fds[0]);

        PrefsStore fresh(dir);
        const std::string v = fresh.GetString("data");
        int r = -1, n = -1;
        ASSERT_TRUE(ParseValue(v, r, n)) << "torn or mixed value of " << v.size() << " bytes";
        EXPECT_EQ(r, round) << "the durable value " << lastFlushed << " was lost";
        EXPECT_GE(n, lastFlushed) << "an older value came back";
        if (n > lastFlushed) ++killedAfterMoreThanReported;
    }
    // A kill never exposes a half-written current copy, so nothing is ever set aside.
    EXPECT_TRUE(FilesWith(".broken-").empty());
    RecordProperty("roundsWithUnreportedSaves", killedAfterMoreThanReported);
}
