// The game's preference store: string, int and float values by key, kept in
// <data folder>/prefs/ one crash-safe file per key (see PrefsStore).
#pragma once

#include <optional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, std::string value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    // The previous good copy of a text value (the store keeps one per key),
    // for a reader that found the current value unusable.
    static std::optional<std::string> GetPreviousString(const std::string& key);
    // False while changes cannot be saved (no folder, or a read-only one).
    static bool CanSave();
    static void DeleteKey(const std::string& key);

    // Makes every value set so far durable soon, off the main thread; cheap.
    static void Save();
    // Blocks until every value set so far is on disk (exit, losing focus).
    static void Flush();

    // Uses `folder` from now on, flushing and closing the store in use.
    // Without a call the store opens on first use in <data folder>/prefs.
    static void Open(const std::string& folder);
    // The data folder of the running application ("" while there is none);
    // the application sets it as it starts. Changes only where the next
    // first use opens, not a store already open.
    static void SetDataFolder(const std::string& dataFolder);
    // Flushes and closes; the next use opens the store again.
    static void Shutdown();
    // The folder in use ("" when closed or kept in memory only).
    static std::string folder();

    // Writers that prepare values on threads of their own (the game's save)
    // register how to wait for them; Flush, Open and Shutdown wait first, so
    // nothing still on its way is lost or lands in the wrong folder.
    static void SetPendingWritesHook(void (*waitForPendingWrites)());
};

}  // namespace engine
