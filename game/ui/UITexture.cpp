// Whole-texture images: texture coordinates from uvRect and the border.
#include "game/ui/UITexture.h"

#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"

namespace game {

using engine::Rect;
using engine::Vector4;

// Holds a picture with its path and turns uvRect_ and a pixel border into the outer and inner
// rectangles the base's Fill draws from. Both SetMainTexture forms keep texturePath_ in step with
// texture_, and changes end in MarkAsChanged. With no texture, drawing and pixel sizing do
// nothing.
void UITexture::SetMainTexture(const std::string& path) {
    if (path == texturePath_ && (texture_ || path.empty())) return;
    texturePath_ = path;
    texture_ = path.empty() ? nullptr : engine::Texture::LoadOrPlaceholder(path);
    MarkAsChanged();
}

void UITexture::SetMainTexture(std::shared_ptr<engine::Texture> texture) {
    texture_ = std::move(texture);
    texturePath_ = texture_ ? texture_->path : std::string();
    MarkAsChanged();
}

void UITexture::SetUVRect(const Rect& r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    MarkAsChanged();
}

Vector4 UITexture::border() const {
    // Borders measured on the intended picture would not fit the placeholder, so it is drawn with
    // none; border_ itself stays for the next real picture.
    if (texture_ && texture_->isPlaceholder) return Vector4(0.f);
    return border_;
}

void UITexture::SetBorder(Vector4 b) {
    if (b == border_) return;
    border_ = b;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    if (!texture_) return;
    MakePixelPerfectFor({uvRect_.width * (float)texture_->width, uvRect_.height * (float)texture_->height});
}

void UITexture::OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                       std::vector<engine::Color>& cols) {
    if (!texture_) return;
    float w = (float)texture_->width, h = (float)texture_->height;
    Vector4 b = border();
    const Rect& o = uvRect_;
    // Border pixels become fractions of the whole texture: a border of 10 on each side of a 100 x
    // 50 picture, fully shown, gives inner (0.1, 0.2, 0.8, 0.6).
    Rect inner{o.x + b.x / w, o.y + b.y / h, o.width - (b.x + b.z) / w, o.height - (b.y + b.w) / h};
    Fill(verts, uvs, cols, o, inner);
}

void UITexture::ReadFields(const engine::FieldReader& fields) {
    UIBasicSprite::ReadFields(fields);
    fields.Read("uvRect", uvRect_);
    fields.Read("border", border_);
    std::string path;
    if (fields.Read("texture", path)) SetMainTexture(path);
}

}  // namespace game
