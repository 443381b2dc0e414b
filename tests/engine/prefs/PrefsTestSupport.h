// Shared fixture of the preference tests: a temp folder, captured log lines
// (the writer thread logs too, hence the lock) and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsFileStore.h"
#include "tests/support/TestWorld.h"

namespace prefs_test {

class PrefsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::MakeTempDir("hr-prefs");
        auto log = log_;
        listener_ = engine::Debug::AddListener([log](engine::LogLevel level, std::string_view m) {
            std::lock_guard lock(log->mutex);
            log->lines.push_back({level, std::string(m)});
        });
        engine::Debug::SetEchoToStderr(false);
    }

    void TearDown() override {
        engine::Debug::RemoveListener(listener_);
        engine::Debug::SetEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // True when one logged line at `level` or worse contains every word.
    bool Logged(engine::LogLevel level, std::initializer_list<std::string> words) const {
        std::lock_guard lock(log_->mutex);
        for (auto& [l, text] : log_->lines) {
            if (l < level) continue;
            bool all = true;
            for (auto& w : words) all = all && text.find(w) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    size_t LogCount() const {
        std::lock_guard lock(log_->mutex);
        return log_->lines.size();
    }

    std::string PathOf(const std::string& key, const char* ext) const {
        return (std::filesystem::path(dir) / (engine::PrefsFileStore::FileStem(key) + ext)).string();
    }

    // Names of the files in the folder that contain `part`.
    std::vector<std::string> FilesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (name.find(part) != std::string::npos) out.push_back(name);
        }
        return out;
    }

    std::string dir;

private:
    struct Log {
        std::mutex mutex;
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
    };
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    int listener_ = 0;
};

}  // namespace prefs_test
