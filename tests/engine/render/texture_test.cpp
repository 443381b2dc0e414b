// Textures: PNG loading, the placeholder for missing ones and its one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb/stb_image_write.h>

#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

// Uses the shared world fixture for its dataDir scratch folder and its captured log lines; the
// tests of in-memory textures at the end need neither and stand alone.
class TextureTest : public testing_support::TestWorld {};

TEST_F(TextureTest, LoadsAPngAsRgbaRowsFromTheTop) {
    // 2x2: red, green / blue, white (half transparent)
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string file = dataDir + "/pic.png";
    // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 2, 4, px, 8));
    auto t = Texture::LoadFromFile(file, "Tex/pic");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->path, "Tex/pic");
    // All 16 bytes must match in the order written, so a vertical flip (blue row first) or swapped
    // channels would fail here.
    EXPECT_EQ(std::vector<uint8_t>(px, px + 16), t->pixels);
    EXPECT_FALSE(t->isPlaceholder);
}

TEST_F(TextureTest, BrokenFileIsRefusedWithALogLine) {
    std::string file = dataDir + "/broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load opens the file.
    std::ofstream(file) << "not a png";
    EXPECT_EQ(Texture::LoadFromFile(file, "Tex/broken"), nullptr);
    EXPECT_TRUE(LogContains("Tex/broken"));
}

TEST_F(TextureTest, MissingTextureGivesThePlaceholderAndOneLogLine) {
    for (int i = 0; i < 3; ++i) {
        auto t = Texture::LoadOrPlaceholder("Render/NotThere");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder);
    }
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts lines that name the path; three requests may add
    // only one.
    for (auto& l : logLines()) lines += l.find("Render/NotThere") != std::string::npos;
    EXPECT_EQ(lines, 1);

    auto p = Texture::Placeholder();
    // Four bytes per pixel, which also keeps c[3] in range in the loop below.
    ASSERT_EQ(p->pixels.size(), (size_t)p->width * p->height * 4);
    int magenta = 0, black = 0;
    for (size_t i = 0; i < p->pixels.size(); i += 4) {
        const uint8_t* c = &p->pixels[i];
        magenta += c[0] == 255 && c[1] == 0 && c[2] == 255 && c[3] == 255;
        black += c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 255;
    }
    // Equal counts that together cover the whole image mean that each pixel is one of the two
    // opaque colours, half of them each.
    EXPECT_EQ(magenta, black);
    EXPECT_EQ(magenta + black, p->width * p->height);
}

TEST(TextureMaking, WhiteAndCreatedTextures) {
    auto w = Texture::White();
    EXPECT_EQ(w->pixels, (std::vector<uint8_t>{255, 255, 255, 255}));
    auto c = Texture::Create(3, 2);
    EXPECT_EQ(c->pixels.size(), 24u);
    // Width 0 and height -4 both become 1, giving 1 * 1 * 4 = 4 bytes.
    EXPECT_EQ(Texture::Create(0, -4)->pixels.size(), 4u) << "sizes below one become one";
}
