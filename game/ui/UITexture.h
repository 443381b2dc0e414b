// An interface image that shows a whole picture (or the part of it in
// uvRect), optionally nine-sliced by its own border.
#pragma once

#include <memory>
#include <string>

#include "game/ui/UIBasicSprite.h"

namespace game {

class UITexture : public UIBasicSprite {
public:
    // By resource path ("Icon/Other/icon_coin"); a missing picture shows the
    // placeholder. An empty path clears it.
    void SetMainTexture(const std::string& path);
    // A picture made in memory.
    void SetMainTexture(std::shared_ptr<engine::Texture> texture);
    std::shared_ptr<engine::Texture> mainTexture() const override { return texture_; }
    const std::string& texturePath() const { return texturePath_; }

    // The part of the picture shown, in texture coordinates; (0, 0, 1, 1) by default.
    const engine::Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const engine::Rect& r);

    // Left, bottom, right, top in pixels of the picture.
    engine::Vector4 border() const override;
    void SetBorder(engine::Vector4 b);

    // Buttons swap looks by name: for a whole-texture image the name is a picture path.
    std::string spriteName() const override { return texturePath_; }
    void SetSpriteName(const std::string& name) override { SetMainTexture(name); }

    // Sizes the widget to the shown part of the picture (see MakePixelPerfectFor).
    void MakePixelPerfect();

    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color>& cols) override;

    // The image fields plus "texture", "uvRect" (x, y, width, height) and "border".
    void ReadFields(const engine::FieldReader& fields) override;

private:
    std::string texturePath_;
    std::shared_ptr<engine::Texture> texture_;
    engine::Rect uvRect_{0.f, 0.f, 1.f, 1.f};
    engine::Vector4 border_{0.f};
};

}  // namespace game
