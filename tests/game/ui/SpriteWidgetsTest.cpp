// Atlas sprites and whole-texture images: atlas files, texture coordinates
// from pixel rectangles and borders, look switches, pixel-perfect sizes,
// template fields, and what missing atlases, sprites and pictures draw.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRegistry.h"
#include "game/ui/UIAtlas.h"
#include "game/ui/UISprite.h"
#include "game/ui/UITexture.h"
#include "tests/game/ui/MeshCheck.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace sprite_test;
using engine::Rect;
using engine::Vector4;
using Type = game::UIBasicSprite::Type;

// Path as the resource loader takes it: relative to the asset roots and without an extension.
// Sprite pictures named by the atlas use the same form.
constexpr const char* kAtlas = "UI/Sprites/SpriteTest";

// Fills every byte with 200, because the tests look only at picture sizes and never at pixels. The
// last argument to stb is the row stride, w * 4 bytes for RGBA. ASSERT_NE leaves only this helper
// when it fails, so SetUp carries on to the next picture.
void WritePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<unsigned char> px((size_t)w * h * 4, 200);
    ASSERT_NE(stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4), 0) << file;
}

// Counts matching lines, not matches: a line holding the text twice still counts once. This lets a
// test tell "logged once" from "logged for every widget", which LogContains can't.
int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    return (int)std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Compares each part within kEps, since values such as 0.2 or 0.55 have no exact float form and
// the code under test may reach them by another route.
void ExpectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, kEps);
    EXPECT_NEAR(r.y, e.y, kEps);
    EXPECT_NEAR(r.width, e.width, kEps);
    EXPECT_NEAR(r.height, e.height, kEps);
}

class ProbeUISprite : public game::UISprite {
public:
    // Puts the widget back to "not changed", so a following changed() reports only what the next
    // setter did and not what creation or earlier setters left behind.
    void ClearChanged() { changed_ = false; }
};

// The test atlas lives in tests/assets; its pictures are written here into a
// second asset folder, so no binary files sit in the tree.
class SpriteWidgets : public testing_support::TestWorld {
protected:
    // The picture sizes are part of the expected results: every texture coordinate below divides
    // by them, so 64 x 32, 20 x 16 and 8 x 8 can't change without reworking the tables. The files
    // are written before the roots are set, so they are there for the first load.
    void SetUp() override {
        TestWorld::SetUp();
        game::RegisterGameClasses();
        pictures = testing_support::MakeTempDir("hr-sprite-pics");
        std::filesystem::path dir = std::filesystem::path(pictures) / "UI/Sprites/SpriteTest";
        WritePng(dir / "sheet.png", 64, 32);
        WritePng(dir / "frame.png", 20, 16);
        WritePng(dir / "coin.png", 8, 8);
        // Both roots hold the same UI/Sprites/SpriteTest tree: the atlas text is found in the
        // first and the pictures in the second. The atlas can therefore name its pictures as if
        // they lay beside it.
        engine::Resources::SetRoots({HR_TEST_ASSET_DIR, pictures});
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload doesn't report a failed delete by throwing, so the base TearDown
        // still runs.
        std::filesystem::remove_all(pictures, ec);
        TestWorld::TearDown();
    }
    // Leaves type and size at their defaults. Tests that don't set a size rely on the default of
    // 100 x 100 around the centre, which is where corners at -50 and 50 come from. T lets a test
    // put in a probe subclass.
    template <class T = game::UISprite>
    T* MakeSprite(const std::string& atlas, const std::string& name) {
        auto* s = engine::GameObject::Create("Sprite")->AddComponent<T>();
        s->SetAtlas(atlas);
        s->SetSpriteName(name);
        return s;
    }
    // Calls OnFill directly, without a root, a frame or the draw list, so the vertices are in the
    // widget's own space and not on screen.
    static Mesh FillOf(engine::UIWidget* w) {
        Mesh m;
        w->OnFill(m.verts, m.uvs, m.cols);
        return m;
    }
    std::string pictures;
};

// ---- atlas files ----

TEST_F(SpriteWidgets, AtlasNamesSpritesByPictureRectAndBorder) {
    auto atlas = engine::Resources::Load<game::UIAtlas>("ui/sprites/spritetest");  // any case
    ASSERT_TRUE(atlas);
    // The names come back in alphabetical order. "lost" is listed although its picture doesn't
    // exist, because parsing an atlas doesn't need the pictures; "broken" is left out.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"badge", "coin", "frame", "gem", "lost"}));
    const game::UISpriteData* badge = atlas->GetSprite("badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->texture, "UI/Sprites/SpriteTest/sheet");  // the atlas-wide picture
    EXPECT_TRUE(badge->hasRect);
    EXPECT_EQ(badge->rect, (Rect{32.f, 0.f, 32.f, 16.f}));
    // Borders run left, bottom, right, top, in pixels. The coordinate tables below depend on this
    // order.
    EXPECT_EQ(badge->border, Vector4(4.f, 2.f, 6.f, 3.f));
    const game::UISpriteData* coin = atlas->GetSprite("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->texture, "UI/Sprites/SpriteTest/coin");
    EXPECT_FALSE(coin->hasRect);
    EXPECT_EQ(atlas->GetSprite("broken"), nullptr);
    EXPECT_TRUE(LogContains("sprite \"broken\" is broken"));
}

// Faults have two levels. Text that isn't JSON, or has no "sprites" object, gives no atlas at all;
// a bad entry inside a good object costs only that sprite, and the atlas still loads.
TEST_F(SpriteWidgets, BrokenAtlasTextIsRefusedWithAReason) {
    struct Case {
        const char* text;
        bool loads;
        const char* log;
    };
    const Case cases[] = {
        {"{ \"sprites\": ", false, "atlas T1: not valid JSON"},
        {"[1, 2]", false, "atlas T2: needs an object \"sprites\""},
        {"{\"sprites\": {\"a\": 5, \"b\": {\"border\": [1, 2]}}}", true, "atlas T3: sprite \"a\" is broken"},
        {"{\"sprites\": {\"a\": {\"rect\": [0, 0, 4, 4]}}}", true, "atlas T4: sprite \"a\" is broken"},  // no picture
    };
    int n = 0;
    for (const auto& c : cases) {
        // The path is the row number, T1 for the first row, and the expected log texts contain it.
        // Adding a row anywhere but the end means renumbering the texts after it.
        std::string path = "T" + std::to_string(++n);
        SCOPED_TRACE(path);
        auto atlas = game::UIAtlas::Parse(c.text, path);
        EXPECT_EQ(atlas != nullptr, c.loads);
        if (atlas) {
            // Both rows that load hold nothing but bad entries, so an empty map also proves that
            // "b" in T3 was dropped, though only the message for "a" is checked.
            EXPECT_TRUE(atlas->sprites.empty());
        }
        EXPECT_TRUE(LogContains(c.log));
    }
}

// ---- texture coordinates ----

TEST_F(SpriteWidgets, SpriteCoordinatesComeFromItsPixelRectAndBorder) {
    struct Case {
        const char* sprite;
        int textureWidth;
        Rect outer, inner;
    };
    // Pixel rectangles count rows from the top, texture coordinates from the bottom. For badge, v
    // starts at 1 - (0 + 16) / 32 = 0.5. Its border 4, 2, 6, 3 then gives an inner x of 0.5 + 4/64
    // = 0.5625, an inner y of 0.5 + 2/32 = 0.5625, a width of (32 - 4 - 6) / 64 and a height of
    // (16 - 2 - 3) / 32, both 0.34375.
    const Case cases[] = {
        // 64 x 32 sheet, rect 32,0 32x16 from the top-left: the top-right quarter
        {"badge", 64, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5625f, 0.5625f, 0.34375f, 0.34375f}},
        {"gem", 64, {0.f, 0.f, 0.25f, 0.5f}, {0.f, 0.f, 0.25f, 0.5f}},
        // a picture of its own, 20 x 16, borders 4, 3, 5, 6
        {"frame", 20, {0.f, 0.f, 1.f, 1.f}, {0.2f, 0.1875f, 0.55f, 0.4375f}},
        {"coin", 8, {0.f, 0.f, 1.f, 1.f}, {0.f, 0.f, 1.f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        auto* s = MakeSprite(kAtlas, c.sprite);
        ASSERT_TRUE(s->mainTexture());
        EXPECT_EQ(s->mainTexture()->width, c.textureWidth);
        // A non-null texture isn't proof of a load, since a missing picture yields a placeholder
        // instead of null.
        EXPECT_FALSE(s->mainTexture()->isPlaceholder);
        Mesh m = FillOf(s);
        ExpectRect(s->outerUV(), c.outer);
        ExpectRect(s->innerUV(), c.inner);
        // Corner order is bottom-left, top-left, top-right, bottom-right. For badge that is (0.5,
        // 0.5), (0.5, 1), (1, 1), (1, 0.5).
        Vector2 a{c.outer.x, c.outer.y}, b{c.outer.x, c.outer.yMax()}, cc{c.outer.xMax(), c.outer.yMax()},
            d{c.outer.xMax(), c.outer.y};
        ExpectQuads(m, {{-50, -50, 50, 50, {a, b, cc, d}}});
        ExpectAllColours(m, Color(1.f, 1.f, 1.f, 1.f));
    }
}

TEST_F(SpriteWidgets, SlicedSpriteUsesTheAtlasBorder) {
    auto* s = MakeSprite(kAtlas, "frame");
    s->SetType(Type::Sliced);
    s->SetDimensions(40, 32);
    std::vector<Quad> expected;
    // The widget is twice the picture's size, yet the borders keep their pixel widths: x is cut at
    // -20 + 4 = -16 and 20 - 5 = 15, y at -16 + 3 = -13 and 16 - 6 = 10. The texture cuts are 4/20
    // = 0.2, 15/20 = 0.75, 3/16 = 0.1875 and 10/16 = 0.625. Only the middle stretches.
    AppendGrid(expected, Grid{{-20, -16, 15, 20}, {-16, -13, 10, 16}, {0, 0.2f, 0.75f, 1}, {0, 0.1875f, 0.625f, 1}});
    ExpectQuads(FillOf(s), expected);
}

// The border is in pixels of the whole texture, even when the UV rectangle shows just a part. In
// the last row the left edge moves in by 2/20 to 0.6, and the width shrinks by (2 + 3) / 20 from
// 0.5 to 0.25.
TEST_F(SpriteWidgets, TextureCoordinatesFromUVRectAndBorder) {
    struct Case {
        const char* label;
        Rect uvRect;
        Vector4 border;
        Rect inner;
    };
    // an in-memory picture of 20 x 10
    const Case cases[] = {
        {"whole picture", {0.f, 0.f, 1.f, 1.f}, Vector4(0.f), {0.f, 0.f, 1.f, 1.f}},
        {"borders", {0.f, 0.f, 1.f, 1.f}, {2.f, 1.f, 3.f, 4.f}, {0.1f, 0.1f, 0.75f, 0.5f}},
        {"part with borders", {0.5f, 0.f, 0.5f, 1.f}, {2.f, 1.f, 3.f, 4.f}, {0.6f, 0.1f, 0.25f, 0.5f}},
    };
    auto tex = engine::Texture::Create(20, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* t = engine::GameObject::Create("Picture")->AddComponent<game::UITexture>();
        t->SetMainTexture(tex);
        t->SetUVRect(c.uvRect);
        t->SetBorder(c.border);
        Mesh m = FillOf(t);
        ExpectRect(t->outerUV(), c.uvRect);
        ExpectRect(t->innerUV(), c.inner);
        // A border alone doesn't split the image: with the type left at its default it changes
        // innerUV, but the mesh stays a single quad.
        EXPECT_EQ(m.quadCount(), 1u);
    }
}

// ---- looks and sizes ----

TEST_F(SpriteWidgets, SetSpriteNameSwitchesTheLook) {
    auto* s = MakeSprite<ProbeUISprite>(kAtlas, "gem");
    EXPECT_EQ(s->border(), Vector4(0.f));
    s->ClearChanged();
    s->SetSpriteName("frame");
    EXPECT_TRUE(s->changed());
    EXPECT_EQ(s->spriteName(), "frame");
    EXPECT_EQ(s->mainTexture()->width, 20);
    EXPECT_EQ(s->border(), Vector4(4.f, 3.f, 5.f, 6.f));
    s->ClearChanged();
    // Setting the name it already has must not mark the widget as changed.
    s->SetSpriteName("frame");
    EXPECT_FALSE(s->changed());
    // through the widget base, as buttons do
    static_cast<engine::UIWidget*>(s)->SetSpriteName("badge");
    // The width goes from frame's 20 to the sheet's 64, which shows that the call through the base
    // pointer reached the sprite's own setter.
    EXPECT_EQ(s->mainTexture()->width, 64);
}

TEST_F(SpriteWidgets, MakePixelPerfectSizesByType) {
    struct Case {
        Type type;
        int w, h;
    };
    // Quarter doubles both sides of the 32 x 16 sprite, Y_Sym only the width and X_Sym only the
    // height. Sliced, Tiled and SlicedQuarter keep the size they had, whatever the picture
    // measures.
    const Case cases[] = {
        {Type::Simple, 32, 16},  {Type::Filled, 32, 16}, {Type::Quarter, 64, 32}, {Type::Y_Sym, 64, 16},
        {Type::X_Sym, 32, 32},   {Type::Sliced, 50, 40}, {Type::Tiled, 50, 40},   {Type::SlicedQuarter, 50, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* s = MakeSprite(kAtlas, "badge");  // 32 x 16 pixels
        s->SetType(c.type);
        // A starting size that matches none of the pixel sizes, so both "resized" and "left alone"
        // show up in the result.
        s->SetDimensions(50, 40);
        s->MakePixelPerfect();
        EXPECT_EQ(s->width(), c.w);
        EXPECT_EQ(s->height(), c.h);
    }
    auto* t = engine::GameObject::Create("Picture")->AddComponent<game::UITexture>();
    t->SetMainTexture(engine::Texture::Create(20, 10));
    // Half of 20 columns and all 10 rows: the size follows the visible part, not the whole
    // texture.
    t->SetUVRect({0.f, 0.f, 0.5f, 1.f});
    t->MakePixelPerfect();
    EXPECT_EQ(t->width(), 10);
    EXPECT_EQ(t->height(), 10);
}

TEST_F(SpriteWidgets, FilledImagesTellProgressBarsTheyTakeAFillAmount) {
    auto* s = MakeSprite(kAtlas, "badge");
    // Everything a progress bar needs goes through the base class, so the checks use that pointer.
    // The answer depends on the current type and turns true as soon as the type is Filled.
    engine::UIWidget* w = s;
    EXPECT_FALSE(w->SupportsFillAmount());
    s->SetType(Type::Filled);
    EXPECT_TRUE(w->SupportsFillAmount());
    w->SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(w->fillAmount(), 0.4f);
    s->SetFillDirection(game::UIBasicSprite::FillDirection::Horizontal);
    Mesh m = FillOf(s);
    ASSERT_EQ(m.quadCount(), 1u);
    // Vertex 2 is the top-right corner. The default width of 100 filled to 0.4 ends 40 units right
    // of the left edge at -50, so at -10.
    EXPECT_NEAR(m.verts[2].x, -50.f + 40.f, 1e-3f);
}

TEST_F(SpriteWidgets, AProgressBarDrivesAFilledSpriteThroughTheToolkit) {
    auto* root = engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
    auto* barObject = engine::GameObject::Create("Bar", root->transform());
    auto* bar = barObject->AddComponent<engine::UIProgressBar>();
    auto* fill = engine::GameObject::Create("Fill", barObject->transform())->AddComponent<game::UISprite>();
    fill->SetAtlas(kAtlas);
    fill->SetSpriteName("badge");
    fill->SetType(Type::Filled);
    fill->SetFillDirection(game::UIBasicSprite::FillDirection::Horizontal);
    fill->SetDimensions(200, 40);
    bar->foregroundWidget = fill;
    bar->SetValue(0.25f);
    // The bar's value reaches the sprite, and the screen vertices and draw calls are built, during
    // a frame; the checks below read the results of this one.
    RunFrames(1);
    EXPECT_EQ(fill->width(), 200);  // filled, not resized
    const auto& v = fill->screenVertices();
    ASSERT_EQ(v.size(), 4u);
    // Measures the span between opposite corners, so where the root places the bar doesn't matter:
    // 200 * 0.25 = 50.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 50.f, 0.01f);
    EXPECT_NEAR(v[2].uv.x, 0.5f + 0.5f * 0.25f, kEps);  // a quarter of the badge's columns
    // Looks for at least one draw call with the sprite's texture, without assuming how many calls
    // there are or in which order.
    bool drawnWithItsPicture = false;
    for (const auto& call : engine::UIDrawList::calls())
        drawnWithItsPicture = drawnWithItsPicture || call.texture == fill->mainTexture();
    EXPECT_TRUE(drawnWithItsPicture);
}

// ---- missing pieces ----

TEST_F(SpriteWidgets, MissingPiecesDrawThePlaceholderAndLogOnce) {
    struct Case {
        const char* label;
        const char* atlas;
        const char* sprite;
        const char* log;
    };
    const Case cases[] = {
        {"missing atlas", "UI/Sprites/NoSuchAtlas", "x", "atlas UI/Sprites/NoSuchAtlas could not be loaded"},
        {"broken atlas", "UI/Sprites/BrokenAtlas", "a", "atlas UI/Sprites/BrokenAtlas: not valid JSON"},
        {"sprite not in the atlas", kAtlas, "nope", "sprite nope is not in atlas UI/Sprites/SpriteTest"},
        {"picture missing", kAtlas, "lost", "texture UI/Sprites/SpriteTest/no_such_picture not found"},
        {"no atlas", "", "orphan", "sprite orphan has no atlas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The second copy meets the same fault again and must draw the same placeholder without
        // adding a log line, hence the count of 1 after the loop.
        for (int copy = 0; copy < 2; ++copy) {
            auto* s = MakeSprite(c.atlas, c.sprite);
            // Sliced is the telling type here: the placeholder comes with a zero border, so the
            // mesh must fall back to one quad showing the full picture instead of a grid.
            s->SetType(Type::Sliced);
            ASSERT_TRUE(s->mainTexture());
            EXPECT_TRUE(s->mainTexture()->isPlaceholder);
            EXPECT_EQ(s->border(), Vector4(0.f));
            ExpectQuads(FillOf(s), {{-50, -50, 50, 50, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}});
        }
        EXPECT_EQ(CountLines(logLines(), c.log), 1);
    }
    auto* t = engine::GameObject::Create("Picture")->AddComponent<game::UITexture>();
    t->SetMainTexture("UI/Sprites/SpriteTest/no_such_texture");
    // This border is set on the widget and not read from an atlas, and the placeholder must still
    // come out as one quad.
    t->SetBorder({2.f, 2.f, 2.f, 2.f});
    ASSERT_TRUE(t->mainTexture());
    EXPECT_TRUE(t->mainTexture()->isPlaceholder);
    EXPECT_EQ(FillOf(t).quadCount(), 1u);
    EXPECT_TRUE(LogContains("texture UI/Sprites/SpriteTest/no_such_texture not found"));
}

TEST_F(SpriteWidgets, NoSpriteNameDrawsNothingAndSaysNothing) {
    const size_t linesBefore = logLines().size();  // start-up lines
    auto* s = MakeSprite("", "");
    // Null, not a placeholder: having nothing to show is a valid state, while a lookup that fails
    // is made visible.
    EXPECT_EQ(s->mainTexture(), nullptr);
    EXPECT_EQ(FillOf(s).quadCount(), 0u);
    auto* t = engine::GameObject::Create("Picture")->AddComponent<game::UITexture>();
    EXPECT_EQ(FillOf(t).quadCount(), 0u);
    // Comparing the size of the whole log catches any message, whatever its wording. It has to
    // come before the kAtlas sprite below, since loading that atlas logs its broken entry.
    EXPECT_EQ(logLines().size(), linesBefore) << logLines().back();
    // an atlas but no name yet (a button before its first look)
    auto* named = MakeSprite(kAtlas, "");
    EXPECT_EQ(named->mainTexture(), nullptr);
    EXPECT_EQ(FillOf(named).quadCount(), 0u);
}

// ---- templates ----

TEST_F(SpriteWidgets, TemplatesSetEveryImageField) {
    // Enum fields are given both by name ("Filled") and by number ("flip": 1, "topType": 2), and
    // one colour has only three parts, so one template covers each accepted form.
    auto tpl = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "Bar",
        "components": [{"type": "UISprite", "atlas": "UI/Sprites/SpriteTest", "spriteName": "badge",
                        "width": 80, "height": 20, "spriteType": "Filled", "fillDirection": "Horizontal",
                        "fillAmount": 0.25, "invert": true, "flip": 1, "gradient": true,
                        "gradientTop": [1, 0, 0, 1], "gradientBottom": [0, 0, 1], "centerType": "Invisible",
                        "topType": 2}],
        "children": [{"name": "Photo",
                      "components": [{"type": "UITexture", "texture": "UI/Sprites/SpriteTest/coin",
                                      "uvRect": [0, 0, 0.5, 0.5], "border": [1, 2, 3, 4],
                                      "spriteType": "SlicedQuarter"}]}]
    })"),
                                       "test/Bar");
    ASSERT_TRUE(tpl);
    engine::GameObject* bar = engine::Instantiate(tpl);
    ASSERT_TRUE(bar);
    auto* s = bar->GetComponent<game::UISprite>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->atlasPath(), "UI/Sprites/SpriteTest");
    EXPECT_EQ(s->spriteName(), "badge");
    EXPECT_EQ(s->width(), 80);
    EXPECT_EQ(s->type(), Type::Filled);
    EXPECT_EQ(s->fillDirection(), game::UIBasicSprite::FillDirection::Horizontal);
    EXPECT_FLOAT_EQ(s->fillAmount(), 0.25f);
    EXPECT_TRUE(s->invert());
    EXPECT_EQ(s->flip(), game::UIBasicSprite::Flip::Horizontally);
    EXPECT_TRUE(s->applyGradient());
    EXPECT_EQ(s->gradientTop(), Color(1.f, 0.f, 0.f, 1.f));
    // The template gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(s->gradientBottom(), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(s->centerType, game::UIBasicSprite::AdvancedType::Invisible);
    EXPECT_EQ(s->topType, game::UIBasicSprite::AdvancedType::Tiled);
    // leftType isn't in the template, so it keeps its default while its neighbours centerType and
    // topType change.
    EXPECT_EQ(s->leftType, game::UIBasicSprite::AdvancedType::Sliced);
    EXPECT_FALSE(s->mainTexture()->isPlaceholder);

    auto* photo = bar->transform()->Find("Photo")->gameObject()->GetComponent<game::UITexture>();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->texturePath(), "UI/Sprites/SpriteTest/coin");
    // Only the coin picture is 8 wide, so this shows that the path in the template was really
    // loaded.
    EXPECT_EQ(photo->mainTexture()->width, 8);
    EXPECT_EQ(photo->uvRect(), (Rect{0.f, 0.f, 0.5f, 0.5f}));
    EXPECT_EQ(photo->border(), Vector4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(photo->type(), Type::SlicedQuarter);
}

// Three ways for a value to be unusable: an unknown enum name, a number outside the enum and the
// wrong JSON type. None of them stops the template from being built; the field simply stays at its
// default.
TEST_F(SpriteWidgets, UnknownFieldValuesAreLoggedAndKeepTheDefaults) {
    auto tpl = engine::Template::Parse(nlohmann::json::parse(R"({
        "name": "Odd",
        "components": [{"type": "UISprite", "spriteType": "Wobbly", "flip": 9, "fillAmount": "full"}]
    })"),
                                       "test/Odd");
    ASSERT_TRUE(tpl);
    auto* s = engine::Instantiate(tpl)->GetComponent<game::UISprite>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->type(), Type::Simple);
    EXPECT_EQ(s->flip(), game::UIBasicSprite::Flip::Nothing);
    EXPECT_FLOAT_EQ(s->fillAmount(), 1.f);
    EXPECT_TRUE(LogContains("Wobbly"));
    EXPECT_TRUE(LogContains("fillAmount"));
}

}  // namespace
