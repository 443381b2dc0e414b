// The preference store: values, reopening, damaged files, awkward keys, and
// the PlayerPrefs front opened in the app's data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <functional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/NonRootChild.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;
using prefs_test::PrefsFolderTest;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Big(char fill) { return std::string(50 * 1024, fill) + "-end"; }

}  // namespace

using PrefsValues = PrefsFolderTest;

TEST_F(PrefsValues, ReadBackAtOnceAndAfterReopen) {
    const std::string withNul("a\0b", 3);
    auto check = [&](PrefsStore& s) {
        EXPECT_EQ(s.GetString("name"), "张三");
        EXPECT_EQ(s.GetInt("coins"), -42);
        EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.3f);
        EXPECT_TRUE(s.HasKey("empty"));
        EXPECT_EQ(s.GetString("empty", "default"), "");
        EXPECT_EQ(s.GetString("data"), Big('y'));
        EXPECT_EQ(s.GetString("nul"), withNul);
        // Missing keys and keys of another type give the default.
        EXPECT_FALSE(s.HasKey("missing"));
        EXPECT_EQ(s.GetString("missing", "d"), "d");
        EXPECT_EQ(s.GetInt("name", 7), 7);
        EXPECT_EQ(s.GetString("coins", "d"), "d");
        EXPECT_FLOAT_EQ(s.GetFloat("coins", 1.5f), 1.5f);
    };
    {
        PrefsStore s(dir);
        s.SetString("name", "张三");
        s.SetInt("coins", 5);
        s.SetInt("coins", -42);
        s.SetFloat("volume", 0.3f);
        s.SetString("empty", "");
        s.SetString("data", Big('x'));
        s.Save();
        s.SetString("data", Big('y'));  // set while the first save may be on its way
        s.SetString("nul", withNul);
        check(s);
        s.Flush();
    }
    PrefsStore reopened(dir);
    check(reopened);
}

TEST_F(PrefsValues, ClosingTheStoreWritesWhatWasNeverSaved) {
    { PrefsStore(dir).SetString("data", "unsaved"); }
    EXPECT_EQ(PrefsStore(dir).GetString("data"), "unsaved");
}

TEST_F(PrefsValues, DeletedKeyStaysDeletedWithNoCopyLeft) {
    {
        PrefsStore s(dir);
        s.SetString("data", "v1");
        s.Flush();
        s.SetString("data", "v2");  // now there is a previous copy too
        s.Flush();
        s.DeleteKey("data");
        EXPECT_FALSE(s.HasKey("data"));
        s.Flush();
    }
    EXPECT_TRUE(FilesWith(PrefsFileStore::FileStem("data")).empty());
    EXPECT_FALSE(PrefsStore(dir).HasKey("data"));
}

TEST_F(PrefsValues, AwkwardKeysRoundTripAndStayInTheFolder) {
    const std::string store = (fs::path(dir) / "inner").string();
    const std::vector<std::string> keys = {
        "a/b", "../escape", "..", ".", "/abs", "with space", "玩家数据", "", "%2F", "Data", "data",
        "a\\b", "tab\tkey", std::string("nul\0key", 7), std::string(400, 'k'), std::string(400, 'k') + "2",
        std::string(60, 'x') + "医院" + std::string(60, 'y'),
    };
    {
        PrefsStore s(store);
        for (size_t i = 0; i < keys.size(); ++i) s.SetString(keys[i], "value " + std::to_string(i));
        s.Flush();
    }
    // Nothing outside the store's folder, no sub-folders, every name short enough.
    std::vector<std::string> top;
    for (auto& e : fs::directory_iterator(dir)) top.push_back(e.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{"inner"});
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(store)) {
        EXPECT_TRUE(e.is_regular_file()) << e.path();
        EXPECT_EQ(e.path().parent_path(), fs::path(store)) << e.path();
        EXPECT_LE(e.path().filename().string().size(), 200u) << e.path();
        ++files;
    }
    EXPECT_EQ(files, keys.size());  // distinct keys never share a file

    PrefsStore s(store);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(s.GetString(keys[i]), "value " + std::to_string(i)) << "key #" << i;
}

TEST_F(PrefsValues, UnusableFolderIsLoggedAndValuesLiveInMemory) {
    const std::string notAFolder = (fs::path(dir) / "file").string();
    WriteFile(notAFolder, "x");
    PrefsStore s(notAFolder);
    EXPECT_FALSE(s.onDisk());
    EXPECT_TRUE(Logged(LogLevel::Error, {"prefs", notAFolder}));
    s.SetString("data", "kept");
    s.Save();
    s.Flush();
    EXPECT_EQ(s.GetString("data"), "kept");
}

// ---- damaged files ----------------------------------------------------------

// Two saves leave "v2" as the current copy and "v1" as the previous one.
class PrefsDamage : public PrefsFolderTest {
protected:
    void SetUp() override {
        PrefsFolderTest::SetUp();
        PrefsStore s(dir);
        s.SetString("other", "other value");
        s.SetString("data", "v1");
        s.Flush();
        s.SetString("data", "v2");
        s.Flush();
    }
    std::string current() const { return PathOf("data", PrefsFileStore::kCurrent); }
    std::string previous() const { return PathOf("data", PrefsFileStore::kPrevious); }
};

TEST_F(PrefsDamage, DamagedCurrentCopyFallsBackToThePreviousOne) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;  // bytes of the good file -> damaged bytes
    } cases[] = {
        {"truncated", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"cut inside the header", [](std::string b) { return b.substr(0, 10); }},
        {"empty", [](std::string) { return std::string(); }},
        {"garbage", [](std::string b) { return std::string(b.size(), '\x5a'); }},
        {"one byte of the value changed", [](std::string b) { b.back() ^= 0x01; return b; }},
        {"length field changed", [](std::string b) { b[12] ^= 0x01; return b; }},
        {"bytes appended", [](std::string b) { return b + "junk"; }},
    };
    const std::string good = ReadFile(current());
    const std::string goodPrev = ReadFile(previous());
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(current(), c.damage(good));
        WriteFile(previous(), goodPrev);
        for (auto& f : FilesWith(".broken-")) fs::remove(fs::path(dir) / f);
        {
            PrefsStore s(dir);
            EXPECT_EQ(s.GetString("data"), "v1");
            EXPECT_EQ(s.GetString("other"), "other value");
        }
        EXPECT_EQ(FilesWith(".pref.broken-").size(), 1u);
        EXPECT_TRUE(Logged(LogLevel::Warning, {"\"data\"", "damaged", "set aside", "previous copy"}));
        // The recovered value was made current again: the next start reads it quietly.
        size_t before = LogCount();
        EXPECT_EQ(PrefsStore(dir).GetString("data"), "v1");
        EXPECT_EQ(LogCount(), before);
    }
}

TEST_F(PrefsDamage, ACopyHoldingAnotherKeyIsNotTrusted) {
    fs::copy_file(PathOf("other", PrefsFileStore::kCurrent), current(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(PrefsStore(dir).GetString("data"), "v1");
    EXPECT_TRUE(Logged(LogLevel::Warning, {"\"data\"", "holds the key \"other\""}));
}

TEST_F(PrefsDamage, WhatIsLeftDecidesTheValue) {
    const std::string junk = "not a preference file";
    struct Case {
        const char* name;
        const char* current;   // "junk", "gone" or "keep"
        const char* previous;
        const char* expect;    // nullptr = absent
        size_t brokenFiles;
    } cases[] = {
        {"both damaged", "junk", "junk", nullptr, 2},
        {"current damaged, no previous", "junk", "gone", nullptr, 1},
        {"interrupted save: no current", "gone", "keep", "v1", 0},
        {"no current, previous damaged", "gone", "junk", nullptr, 1},
    };
    const std::string cur = ReadFile(current()), prev = ReadFile(previous());
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& f : FilesWith(".broken-")) fs::remove(fs::path(dir) / f);
        auto lay = [&](const std::string& path, const std::string& how, const std::string& good) {
            if (how == "gone") fs::remove(path);
            else WriteFile(path, how == "junk" ? junk : good);
        };
        lay(current(), c.current, cur);
        lay(previous(), c.previous, prev);
        {
            PrefsStore s(dir);
            EXPECT_EQ(s.HasKey("data"), c.expect != nullptr);
            EXPECT_EQ(s.GetString("data", "absent"), c.expect ? c.expect : "absent");
        }
        EXPECT_EQ(FilesWith(".broken-").size(), c.brokenFiles);
        for (auto& f : FilesWith(".broken-")) EXPECT_EQ(ReadFile((fs::path(dir) / f).string()), junk);
        if (!c.expect) {
            EXPECT_TRUE(Logged(LogLevel::Error, {"\"data\"", "reads as absent"}));
        }
    }
    // A lost key can be saved again.
    {
        PrefsStore s(dir);
        s.SetString("data", "fresh");
    }
    EXPECT_EQ(PrefsStore(dir).GetString("data"), "fresh");
}

TEST_F(PrefsDamage, SavingOverADamagedCurrentCopyKeepsTheGoodPreviousOne) {
    WriteFile(current(), "garbage");
    {
        PrefsStore s(dir);
        s.SetString("data", "v3");  // never read first, so the damage is found while saving
    }
    EXPECT_EQ(FilesWith(".pref.broken-").size(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Warning, {"\"data\"", "damaged", "before saving"}));
    // Damage the new current copy too: the previous copy must still be v1, not the garbage.
    WriteFile(current(), "garbage again");
    EXPECT_EQ(PrefsStore(dir).GetString("data"), "v1");
}

// A FIFO (or any file that is not a regular one) where a copy belongs would
// block the boot for ever in open(): it is refused with a line instead.
TEST_F(PrefsDamage, FifoWhereACopyBelongsIsRefusedWithoutBlocking) {
    struct Case {
        const char* what;
        bool fifoIsCurrent;      // else the previous copy is the FIFO and the current one damaged
        const char* expected;    // the value read ("" = the key reads as absent)
    } cases[] = {
        {"FIFO as the current copy", true, "v1"},
        {"FIFO as the previous copy, current damaged", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fifo = c.fifoIsCurrent ? current() : previous();
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        if (!c.fifoIsCurrent) WriteFile(current(), "garbage");
        auto read = std::async(std::launch::async, [this] { return PrefsStore(dir).GetString("data", ""); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // let the blocked reader go before failing
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            FAIL() << "reading the key blocked on the FIFO";
        }
        EXPECT_EQ(read.get(), c.expected);
        EXPECT_TRUE(Logged(LogLevel::Warning, {"\"data\"", "not a regular file"}));
        for (auto& f : FilesWith(".broken-")) fs::remove(fs::path(dir) / f);
        // put the two good copies back for the next case
        {
            PrefsStore s(dir);
            s.SetString("data", "v1");
            s.Flush();
            s.SetString("data", "v2");
            s.Flush();
        }
    }
}

// A FIFO where the temp file of a save goes must not block the save either.
TEST_F(PrefsDamage, FifoWhereTheTempFileGoesDoesNotBlockASave) {
    const std::string fifo = PathOf("data", PrefsFileStore::kTemp);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto saved = std::async(std::launch::async, [this] {
        PrefsStore s(dir);
        s.SetString("data", "v3");
        s.Flush();
    });
    if (saved.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the blocked writer go
        if (fd >= 0) ::close(fd);
        FAIL() << "saving blocked on the FIFO";
    }
    saved.get();
    EXPECT_EQ(PrefsStore(dir).GetString("data"), "v3");
    EXPECT_EQ(PrefsStore(dir).GetString("other"), "other value");
}

// A data folder that cannot be written still gives its values back; changes
// stay in memory and reach the disk once the folder can be written again.
// Run in a child process that is not root (root writes anywhere), as the
// folder's owner, so it can make the folder writable again itself.
TEST_F(PrefsDamage, ReadOnlyFolderIsReadAndSavesOnceItIsWritable) {
    const int failed = testing_support::RunInNonRootChild(dir, [&] {
        if (::chmod(dir.c_str(), 0555) != 0) return 91;
        {
            PrefsStore s(dir);
            if (s.GetString("data") != "v2") return 1;
            if (s.CanSave()) return 2;
            if (!Logged(LogLevel::Error, {dir, "progress cannot be saved until the folder is writable"})) return 3;
            s.SetString("data", "v3");
            s.Flush();
            if (s.GetString("data") != "v3") return 4;
            if (PrefsStore(dir).GetString("data") != "v2") return 5;  // nothing reached the disk
            if (::chmod(dir.c_str(), 0755) != 0) return 92;
            s.Save();
            s.Flush();
            if (!Logged(LogLevel::Info, {dir, "can be written again"})) return 6;
        }
        return PrefsStore(dir).GetString("data") == "v3" ? 0 : 7;
    });
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(failed, 0) << "check " << failed << " failed in the child";
}

// ---- the PlayerPrefs front ------------------------------------------------

using PlayerPrefsApp = testing_support::TestWorld;

TEST_F(PlayerPrefsApp, OpensInTheDataFolderAndIsFlushedAtShutdown) {
    PlayerPrefs::SetString("data", "{\"coins\":5}");
    PlayerPrefs::SetInt("lang", 2);
    EXPECT_EQ(PlayerPrefs::GetString("data"), "{\"coins\":5}");
    const std::string folder = (fs::path(dataDir) / "prefs").string();
    EXPECT_EQ(PlayerPrefs::folder(), folder);
    app->Shutdown();  // no Save: shutting down must write it
    PrefsStore s(folder);
    EXPECT_EQ(s.GetString("data"), "{\"coins\":5}");
    EXPECT_EQ(s.GetInt("lang"), 2);
}

TEST_F(PlayerPrefsApp, OpenSwitchesFolderAfterFlushingTheOldOne) {
    const std::string a = (fs::path(dataDir) / "a").string(), b = (fs::path(dataDir) / "b").string();
    PlayerPrefs::Open(a);
    PlayerPrefs::SetString("data", "in a");
    PlayerPrefs::Open(b);
    EXPECT_FALSE(PlayerPrefs::HasKey("data"));
    PlayerPrefs::SetString("data", "in b");
    PlayerPrefs::Flush();
    EXPECT_EQ(PrefsStore(a).GetString("data"), "in a");
    EXPECT_EQ(PrefsStore(b).GetString("data"), "in b");
    PlayerPrefs::Shutdown();
}
