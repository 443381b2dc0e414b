// A sprite atlas: a small JSON resource ("UI/Atlas/Common", file .atlas or
// .json) that names the interface's sprites and says where each one's pixels
// are. Sprites may share one packed picture or each have a picture of their own:
//   {"texture": "UI/Atlas/Common",            <- default picture (optional)
//    "sprites": {
//      "btn_green": {"texture": "UI/Sprites/btn_green", "border": [12, 10, 12, 10]},
//      "icon_gem":  {"rect": [64, 0, 32, 32]},
//      "icon_coin": "Icon/Other/icon_coin"}}  <- shorthand: just a picture
// "rect" is x, y, width, height in pixels, measured from the picture's top-left
// corner as image tools show it; without it the sprite is the whole picture.
// "border" is left, bottom, right, top in pixels.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct UISpriteData {
    std::string name;
    std::string texture;  // resource path of the picture
    bool hasRect = false;
    engine::Rect rect;    // pixels, from the top-left corner
    engine::Vector4 border{0.f};
};

class UIAtlas {
public:
    static constexpr std::array<const char*, 2> kExtensions = {".atlas", ".json"};
    static std::shared_ptr<UIAtlas> LoadFromFile(const std::string& file, const std::string& path);
    // Null (and one log line naming the path and the reason) when the text is
    // not an atlas; a broken sprite entry is logged and left out.
    static std::shared_ptr<UIAtlas> Parse(const std::string& text, const std::string& path);

    // Null when the atlas has no sprite of that name.
    const UISpriteData* GetSprite(const std::string& name) const;
    std::vector<std::string> spriteNames() const;

    std::string path;
    std::map<std::string, UISpriteData> sprites;
};

}  // namespace game
