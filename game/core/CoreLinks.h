// What the core folder reads from the tables and the save, which live in the
// data folder above it. The boot plugs these in before the first view opens;
// unplugged, texts show as written, both sound switches are on and there
// are no red dots.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// A row of the red-dot table as the core folder sees it.
struct RedTreeRow {
    std::string name;
    int type = 0;  // 2 and 3: a click clears it; 2 also for good
    std::vector<std::string> childs;
    std::string parent;
};

class CoreLinks {
public:
    // The values of SettingInfo.localizationType.
    static constexpr int kLanguageCH = 1;
    static constexpr int kLanguageEN = 2;

    static inline std::function<std::string(const std::string&)> getLocalString;  // Util::GetLocalString
    static inline std::function<int()> localizationType;  // the saved language setting
    static inline std::function<bool()> enableBGSound;    // the saved music switch
    static inline std::function<bool()> enableEffectSound;  // the saved effect switch
    static inline std::function<std::vector<RedTreeRow>()> redTreeTable;  // the red-dot table, in file order
    static inline std::function<void(const std::string&)> addFinishedRedPoint;  // AddRedToFinishedRedPoints

    static std::string GetLocalString(const std::string& str);
    static int GetLocalizationType();
    static bool GetEnableBGSound();
    static bool GetEnableEffectSound();
    // Empty when unplugged: no dot exists.
    static std::vector<RedTreeRow> GetRedTreeTable();
    static void AddFinishedRedPoint(const std::string& name);
    // Unplugs everything (tests).
    static void Reset();
};

}  // namespace game
