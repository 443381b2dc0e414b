// Table text loading.
#include "game/data/Serialization.h"

#include "engine/resources/Resources.h"

namespace game {

// Fetches table text and wraps it for parsing, so the array [1,2] becomes {"list":[1,2]}; a
// missing resource throws a TableError naming the file.
std::string Serialization<>::FormatList(const std::string& json) { return "{\"list\":" + json + "}"; }

std::string Serialization<>::LoadText(const std::string& file) {
    auto asset = engine::Resources::Load<engine::TextAsset>(file);
    if (!asset) throw TableError(file, "resource not found");
    return asset->text;
}

}  // namespace game
