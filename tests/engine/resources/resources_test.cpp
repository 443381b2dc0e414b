// Loading by path: case-insensitive lookup, caching, materials and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty temporary folder as the only resource root, so a lookup can find just
// the files that the test itself wrote.
class ResourcesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = testing_support::MakeTempDir("hr-res");
        // Files written after this call are still found by a test's first Load, so tests can
        // simply Write and then Load.
        Resources::SetRoots({root});
    }
    void TearDown() override {
        // With an error code remove_all reports a failed removal without throwing, so the base
        // teardown below still runs.
        std::error_code ec;
        fs::remove_all(root, ec);
        TestWorld::TearDown();
    }
    // Makes the parent folders first, because ofstream does not create them. The stream is a
    // temporary and closes before the method returns, so the file is complete for the next Load.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string root;
};

TEST_F(ResourcesTest, LookupIgnoresCaseAndTheTypePicksTheExtension) {
    Write("UI/FloatTipsView.json", "tips text");
    // Same path apart from case and extension: a lookup that ignored the asset type could hand
    // back the wrong one of the two.
    Write("ui/floattipsview.mat", R"({"shader": "Lit"})");
    // The four spellings differ from the file name in folder case, file case or a leading slash,
    // and each has to reach the same text.
    for (const char* path : {"UI/FloatTipsView", "ui/FloatTipsView", "UI/floattipsview", "/ui/FLOATTIPSVIEW"}) {
        auto t = Resources::Load<TextAsset>(path);
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(t->text, "tips text");
    }
    EXPECT_TRUE(Resources::Load<Material>("UI/FloatTipsView"));
}

TEST_F(ResourcesTest, LoadsAreCachedAndMissesToo) {
    Write("Data/a.json", "[1]");
    auto first = Resources::Load<TextAsset>("Data/a");
    // Comparing the raw pointers shows that both calls return one shared object, and that the
    // cache key ignores case as well.
    EXPECT_EQ(first.get(), Resources::Load<TextAsset>("data/A").get());
    // This miss is remembered, which is why the load after the next Write still finds nothing.
    EXPECT_FALSE(Resources::Load<TextAsset>("Data/b"));
    // a file that appears later is found once the index is read again and the cache cleared
    Write("Data/b.json", "[2]");
    EXPECT_FALSE(Resources::Load<TextAsset>("Data/b"));
    Resources::Rescan();
    Resources::ClearCache();
    EXPECT_TRUE(Resources::Load<TextAsset>("Data/b"));
}

// A model or template a department needs and cannot find is named once.
TEST_F(ResourcesTest, MissingTemplateIsNamedOnce) {
    EXPECT_FALSE(Resources::Load<Template>("Model/NoSuchDesk"));
    // The repeated request must fail again without adding a second line.
    EXPECT_FALSE(Resources::Load<Template>("Model/NoSuchDesk"));
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("'Model/NoSuchDesk' is missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The line also gives the file name with its extension and the root that was searched, enough
    // to see where the file belongs.
    EXPECT_TRUE(LogContains("Model/NoSuchDesk.prefab in " + root));
    // other kinds are probed by callers that fall back, and stay quiet
    const size_t before = logLines().size();
    EXPECT_FALSE(Resources::Load<TextAsset>("Data/none"));
    EXPECT_EQ(logLines().size(), before);
}

TEST_F(ResourcesTest, EarlierRootsWin) {
    // The fixture removes only its own root, so this second folder is removed at the end of the
    // test.
    std::string second = testing_support::MakeTempDir("hr-res2");
    Write("Sound/x.txt", "first");
    fs::create_directories(fs::path(second) / "Sound");
    std::ofstream(fs::path(second) / "Sound/x.txt") << "second";
    std::ofstream(fs::path(second) / "Sound/only.txt") << "only in second";
    // Replaces the single root from SetUp. The order in the list is the priority: x exists in both
    // folders and comes from the first, while only.txt falls through to the second.
    Resources::SetRoots({root, second});
    EXPECT_EQ(Resources::Load<TextAsset>("Sound/x")->text, "first");
    EXPECT_EQ(Resources::Load<TextAsset>("Sound/only")->text, "only in second");
    fs::remove_all(second);
}

TEST_F(ResourcesTest, ListFolderGivesPathsWithoutExtension) {
    Write("Data/b.json", "[]");
    Write("Data/a.json", "[]");
    Write("Data/sub/c.json", "[]");
    Write("Other/d.json", "[]");
    auto list = Resources::ListFolder("Data", TextAsset::kExtensions);
    // The files were written b before a, yet the list comes back sorted, in lower case and with
    // subfolders included; Other is left out.
    EXPECT_EQ(list, (std::vector<std::string>{"data/a", "data/b", "data/sub/c"}));
}

TEST_F(ResourcesTest, MaterialFieldsAndNamedProperties) {
    // The kind of JSON value decides the getter used below: a four-number array is read as a
    // colour, a number as a float and a string as a texture path.
    Write("Mat/boli.mat", R"({"shader": "Transparent", "color": [0.6, 0.8, 1, 0.35], "texture": "Tex/glass",
        "properties": {"_Albedo": [1, 0.9, 0.8, 1], "_Glossiness": 0.7, "_BumpMap": "Tex/bump"}})");
    auto m = Resources::Load<Material>("Mat/boli");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "Transparent");
    EXPECT_EQ(m->renderQueue, Material::kQueueTransparent);  // blending shaders default to the transparent queue
    EXPECT_TRUE(m->transparent());
    EXPECT_FLOAT_EQ(m->color.a, 0.35f);
    // The top-level "texture" entry answers under the property name _MainTex, next to the names
    // listed under "properties".
    EXPECT_EQ(m->GetTexture("_MainTex"), "Tex/glass");
    EXPECT_EQ(m->GetTexture("_BumpMap"), "Tex/bump");
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.7f);
    EXPECT_FLOAT_EQ(m->GetColor("_Albedo").g, 0.9f);
    EXPECT_TRUE(m->HasProperty("_Albedo"));
    EXPECT_FALSE(m->HasProperty("_Missing"));

    // a private copy leaves the shared asset alone
    auto copy = m->Clone();
    copy->SetColor("_Color", Color(1, 0, 0, 1));
    // Loading again returns the cached asset. Had the clone shared its data, red would now read 1
    // instead of 0.6.
    EXPECT_FLOAT_EQ(Resources::Load<Material>("Mat/boli")->color.r, 0.6f);
}

TEST_F(ResourcesTest, BrokenMaterialLogsAndLoadsNothing) {
    Write("Mat/broken.mat", "{ not json");
    Write("Mat/overlay.mat", R"({"shader": "Lit", "renderQueue": 30000})");
    EXPECT_FALSE(Resources::Load<Material>("Mat/broken"));
    EXPECT_TRUE(LogContains("Mat/broken"));
    // The file's own queue counts here, not the default of its Lit shader: 30000 comes back as
    // kQueueOverlay.
    EXPECT_EQ(Resources::Load<Material>("Mat/overlay")->renderQueue, Material::kQueueOverlay);
}

}  // namespace
