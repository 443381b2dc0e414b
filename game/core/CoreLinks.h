// What the core folder reads from the tables and the save, which live in the
// data folder above it. The boot plugs these in before the first view opens;
// unplugged, texts show as written and both sound switches are on.
#pragma once

#include <functional>
#include <string>

namespace game {

class CoreLinks {
public:
    // The values of SettingInfo.localizationType.
    static constexpr int kLanguageCH = 1;
    static constexpr int kLanguageEN = 2;

    static inline std::function<std::string(const std::string&)> getLocalString;  // Util::GetLocalString
    static inline std::function<int()> localizationType;  // the saved language setting
    static inline std::function<bool()> enableBGSound;    // the saved music switch
    static inline std::function<bool()> enableEffectSound;  // the saved effect switch

    static std::string GetLocalString(const std::string& str);
    static int GetLocalizationType();
    static bool GetEnableBGSound();
    static bool GetEnableEffectSound();
    // Unplugs everything (tests).
    static void Reset();
};

}  // namespace game
