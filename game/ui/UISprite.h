// An interface image that shows one named sprite of an atlas; buttons switch
// its look with SetSpriteName.
#pragma once

#include <memory>
#include <string>

#include "game/ui/UIAtlas.h"
#include "game/ui/UIBasicSprite.h"

namespace game {

class UISprite : public UIBasicSprite {
public:
    const std::string& atlasPath() const { return atlasPath_; }
    const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
    // By resource path ("UI/Atlas/Common"), or an atlas already in memory.
    void SetAtlas(const std::string& path);
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);

    std::string spriteName() const override { return spriteName_; }
    void SetSpriteName(const std::string& name) override;
    // The current sprite, null when none is set or it is missing.
    const UISpriteData* sprite() const { return hasSprite_ ? &sprite_ : nullptr; }

    // The sprite's picture; the placeholder when the atlas, the sprite or its
    // picture is missing; null when no sprite name is set.
    std::shared_ptr<engine::Texture> mainTexture() const override { return texture_; }
    engine::Vector4 border() const override;

    // Sizes the widget to the sprite's pixels (see MakePixelPerfectFor).
    void MakePixelPerfect();

    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color>& cols) override;

    // The image fields plus "atlas" and "spriteName".
    void ReadFields(const engine::FieldReader& fields) override;

private:
    // Looks the sprite up again and loads its picture.
    void Refresh();
    // The sprite's rectangle in pixels from the top-left of its picture.
    engine::Rect PixelRect() const;

    std::string atlasPath_;
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    UISpriteData sprite_;
    bool hasSprite_ = false;
    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace game
