// Atlas sprites: sprite lookup, texture coordinates from the pixel rectangle
// and border, and the fallbacks for missing atlases and sprites.
#include "game/ui/UISprite.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace game {

using engine::Rect;
using engine::Vector4;

void UISprite::SetAtlas(const std::string& path) {
    if (path == atlasPath_ && atlas_) return;
    atlasPath_ = path;
    atlas_ = path.empty() ? nullptr : engine::Resources::Load<UIAtlas>(path);
    if (!path.empty() && !atlas_)
        LogOnce("atlas " + path + " could not be loaded; its sprites draw the placeholder");
    Refresh();
}

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
    atlas_ = std::move(atlas);
    atlasPath_ = atlas_ ? atlas_->path : std::string();
    Refresh();
}

void UISprite::SetSpriteName(const std::string& name) {
    if (name == spriteName_) return;
    spriteName_ = name;
    Refresh();
}

void UISprite::Refresh() {
    hasSprite_ = false;
    texture_ = nullptr;
    if (!spriteName_.empty()) {
        if (const UISpriteData* s = atlas_ ? atlas_->GetSprite(spriteName_) : nullptr) {
            sprite_ = *s;
            hasSprite_ = true;
            texture_ = engine::Texture::LoadOrPlaceholder(s->texture);
        } else {
            if (atlas_) {
                LogOnce("sprite " + spriteName_ + " is not in atlas " + atlasPath_ + "; drawing the placeholder");
            } else if (atlasPath_.empty()) {
                LogOnce(Describe() + ": sprite " + spriteName_ + " has no atlas; drawing the placeholder");
            }  // a missing atlas was reported when it was set
            texture_ = engine::Texture::Placeholder();
        }
    }
    MarkAsChanged();
}

Vector4 UISprite::border() const {
    // the placeholder is drawn plain: borders of another picture mean nothing on it
    if (!hasSprite_ || !texture_ || texture_->isPlaceholder) return Vector4(0.f);
    return sprite_.border;
}

Rect UISprite::PixelRect() const {
    if (!texture_) return {};
    if (hasSprite_ && sprite_.hasRect && !texture_->isPlaceholder) return sprite_.rect;
    return {0.f, 0.f, (float)texture_->width, (float)texture_->height};
}

void UISprite::MakePixelPerfect() {
    if (!texture_) return;
    Rect r = PixelRect();
    MakePixelPerfectFor({r.width, r.height});
}

void UISprite::OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                      std::vector<engine::Color>& cols) {
    if (!texture_) return;
    float w = (float)texture_->width, h = (float)texture_->height;
    Rect r = PixelRect();
    Vector4 b = border();
    // texture coordinates run up from the picture's bottom row; the pixel
    // rectangle is measured down from its top
    float bottom = h - (r.y + r.height);
    Rect outer{r.x / w, bottom / h, r.width / w, r.height / h};
    Rect inner{(r.x + b.x) / w, (bottom + b.y) / h, (r.width - b.x - b.z) / w, (r.height - b.y - b.w) / h};
    Fill(verts, uvs, cols, outer, inner);
}

void UISprite::ReadFields(const engine::FieldReader& fields) {
    UIBasicSprite::ReadFields(fields);
    std::string atlasPath = atlasPath_, name = spriteName_;
    fields.Read("atlas", atlasPath);
    fields.Read("spriteName", name);
    // set both before looking the sprite up, so no false "missing" line is logged
    spriteName_ = name;
    if (atlasPath != atlasPath_ || (!atlas_ && !atlasPath.empty())) {
        SetAtlas(atlasPath);
    } else {
        Refresh();
    }
}

}  // namespace game
