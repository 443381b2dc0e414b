// The clock, random ranges, the log and the profiler.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Clock, DeltaIsCappedThenScaled) {
    Time::Reset(1000.0);
    Time::BeginFrame(5.0);  // a long stall
    EXPECT_FLOAT_EQ(Time::deltaTime(), (float)Time::kMaxDelta);
    Time::SetTimeScale(10);
    Time::BeginFrame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
    // the Unix clock is not capped: the whole stall, then 0.1 s at speed 10
    EXPECT_EQ(Time::UnixSeconds(), 1006);
    Time::Reset();
}

namespace {
double gWall = 0;  // the wall clock the following mode reads in these tests
double FakeWall() { return gWall; }
}  // namespace

// The stored end times (rest, training, campaigns) read the Unix clock; a
// stall, a slow frame or a suspended process must not push them back.
TEST(Clock, UnixClockKeepsUpWithTheWallClockThroughStalls) {
    struct Case {
        const char* what;
        bool follow;        // measured frames (true) or a fixed step
        double speed;
        double frameStep;   // what the frame loop hands over
        double wallPassed;  // what the wall clock moved meanwhile
        double unixMoved;   // expected
    } cases[] = {
        {"stalled frame of 10 s at speed 1", true, 1, 10, 10, 10},
        {"stalled frame at speed 3", true, 3, 10, 10, 30},
        {"suspended process: the loop saw only 0.25 s", true, 1, 0.25, 3600, 3600},
        {"wall clock set back", true, 1, 0.03, -50, 0},
        {"fixed step keeps to the step, whatever the wall", false, 1, 0.5, 99, 0.5},
        {"fixed step at speed 20", false, 20, 0.05, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gWall = 5000;
        Time::SetWallClock(&FakeWall);
        Time::Reset(2000.0);
        Time::SetTimeScale(c.speed);
        Time::FollowWallClock(c.follow);
        Time::BeginFrame(0.03);
        const double before = Time::UnixSecondsPrecise();
        gWall += c.wallPassed;
        Time::BeginFrame(c.frameStep);
        EXPECT_NEAR(Time::UnixSecondsPrecise() - before, c.unixMoved, 1e-6);
        // the step the simulation sees stays capped
        EXPECT_LE(Time::unscaledDeltaTime(), Time::kMaxDelta);
    }
    Time::SetWallClock(nullptr);
    Time::Reset();
}

TEST(RandomRanges, IntExcludesUpperFloatIncludesBoth) {
    Random::InitState(99);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_FLOAT_EQ(Random::Range(1.f, 1.f), 1.f);
}

TEST(RandomRanges, SeedRepeatsTheSequence) {
    Random::InitState(5);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 100000));
    Random::InitState(5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 100000), a[i]);
}

class AppLoop : public testing_support::TestWorld {};

// A FIFO where the log file belongs must not hold the start in open().
TEST_F(AppLoop, LogFileThatIsAFifoIsRefusedWithoutBlocking) {
    const std::string fifo = (std::filesystem::path(dataDir) / "fifo.log").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto opened = std::async(std::launch::async, [&] { Debug::SetLogFile(fifo); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the blocked writer go
        if (fd >= 0) ::close(fd);
        FAIL() << "opening the log blocked on the FIFO";
    }
    Debug::Log("still running");  // must not block either
    Debug::SetLogFile("");
}

// A library silenced by pointing stderr at /dev/null for a while (the sound
// drivers while they are probed, on their own thread) must not take the
// game's log lines with it. Run in a child process: it rewires its stderr.
TEST(Log, HeldConsoleKeepsTheEchoWhileStderrPointsElsewhere) {
    const std::string dir = std::filesystem::temp_directory_path() / ("hr-console-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string console = dir + "/console.txt", silenced = dir + "/silenced.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int a = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int b = open(silenced.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (a < 0 || b < 0) _exit(2);
        dup2(a, 2);
        Debug::HoldConsole();
        dup2(b, 2);  // what a silenced library does
        std::fputs("library noise\n", stderr);
        Debug::Log("a line of the game's own");
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto read = [](const std::string& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read(console).find("a line of the game's own"), std::string::npos);
    EXPECT_EQ(read(console).find("library noise"), std::string::npos);
    EXPECT_NE(read(silenced).find("library noise"), std::string::npos);
    EXPECT_EQ(read(silenced).find("a line of the game's own"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Log, LongValuesAreCutOnACharacterAndSayTheirLength) {
    struct Case {
        std::string value;
        size_t max;
        std::string expected;
    } cases[] = {
        {"short", 10, "short"},
        {std::string(20, 'a'), 10, std::string(10, 'a') + "... (20 bytes in all)"},
        // 金 is three bytes: the cut goes back to its first byte
        {"aaaaaaaa\xE9\x87\x91zz", 10, "aaaaaaaa... (13 bytes in all)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Debug::Excerpt(c.value, c.max), c.expected);
    // every line is capped, whoever writes it
    std::string seen;
    int id = Debug::AddListener([&](LogLevel, std::string_view m) { seen = m; });
    Debug::SetEchoToStderr(false);
    Debug::Log(std::string(Debug::kMaxLineBytes * 4, 'z'));
    Debug::SetEchoToStderr(true);
    Debug::RemoveListener(id);
    EXPECT_LT(seen.size(), Debug::kMaxLineBytes + 64);
    EXPECT_NE(seen.find(std::to_string(Debug::kMaxLineBytes * 4) + " bytes in all"), std::string::npos);
}

TEST_F(AppLoop, LogFileAndProfilerLandInTheDataFolder) {
    namespace fs = std::filesystem;
    std::string profile = (fs::path(dataDir) / "profiler_test.log").string();
    ASSERT_TRUE(Profiler::StartRecording(profile, 10));
    RunFrames(30);
    Profiler::StopRecording();
    std::ifstream in(profile);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_NE(line.find("update="), std::string::npos);
    }
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "hospital.log"));
    EXPECT_NEAR(Time::timeAsDouble(), 30 * kStep, 1e-9);
}
