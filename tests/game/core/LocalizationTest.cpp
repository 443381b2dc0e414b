// Localised labels and pictures: the key typed on the template or set in
// ID, the marks of broken keys on screen, and the language switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/LocalizationComp.h"
#include "game/core/LocalizationTextureComp.h"
#include "tests/game/core/ViewWorld.h"

namespace {

using game::GameEventType;
using game::LocalizationType;

// One row drives both halves of the test: SetUp turns it into a child object of the template, and
// the tests look that child up again by name and compare its text with ch or en.
struct LabelCase {
    const char* name;
    const char* typed;  // the text typed into the template label
    const char* id;     // the component's ID field, or null for the default "None"
    std::string ch, en;  // what shows in each language
};

// The number before the bar selects the text: "1504|确定" shows 确定 in CH and OK in EN. Broken keys
// keep their place on screen with marks in front: two when no number can be read, one when the
// number has no row, three and the bare number when the row lacks English.
const LabelCase kLabels[] = {
    {"Typed", "1504|确定", nullptr, "确定", "OK"},
    {"FromID", "占位", "1541|金币不足！", "金币不足！", "Not enough coins!"},
    {"NoNumber", "abc|文字", nullptr, "!!abc|文字", "!!abc|文字"},
    {"NoRow", "424242|没有这行", nullptr, "!424242|没有这行", "!424242|没有这行"},
    {"NoEnglish", "999001|只有中文", nullptr, "只有中文", "!!!999001"},
    {"Empty", "", nullptr, "", ""},
};

class Localization : public core_tests::ViewWorld {
protected:
    void SetUp() override {
        ViewWorld::SetUp();
        // Only the Chinese text is filled in, which gives NoEnglish a row that exists but has
        // nothing to show in EN.
        game::DataLayoutLocalization half;
        half.id = 999001;
        half.CH = "只有中文";
        game::GameDataManager::localization.Add(half.id, half);

        std::string children;
        for (const LabelCase& c : kLabels) {
            if (!children.empty()) children += ",";
            // The JSON object is left open here so that an ID can be appended before the brace
            // closes it. A null id writes no field at all, which leaves the component at its
            // default "None".
            std::string comp = R"({"type": "LocalizationComp")";
            if (c.id) comp += R"(, "ID": ")" + std::string(c.id) + "\"";
            comp += "}";
            children += R"({"name": ")" + std::string(c.name) + R"(", "components": [{"type": "UILabel", "text": ")" +
                        c.typed + R"("}, )" + comp + "]}";
        }
        WriteStub("UI/LocalizedLabels", R"({"name": "LocalizedLabels", "children": [)" + children + "]}");
    }

    // Every call builds a separate copy under uiRoot, so a test can hold two views at once.
    engine::GameObject* MakeLabels() {
        return engine::Instantiate(engine::Resources::Load<engine::Template>("UI/LocalizedLabels"),
                                   uiRoot->transform());
    }
    // The name has to be one from kLabels, since the child and its label are used without a check.
    static std::string Shown(engine::GameObject* view, const char* name) {
        return view->transform()->Find(name)->gameObject()->GetComponent<engine::UILabel>()->text();
    }
};

TEST_F(Localization, LabelsShowTheirKeyInTheCurrentLanguageAndFollowTheSwitch) {
    engine::GameObject* view = MakeLabels();
    ASSERT_NE(view, nullptr);
    for (const LabelCase& c : kLabels) EXPECT_EQ(Shown(view, c.name), c.ch) << c.name;

    Language() = LocalizationType::EN;
    game::EventManager::CallEvent(GameEventType::OnLanguageChanged);
    for (const LabelCase& c : kLabels) EXPECT_EQ(Shown(view, c.name), c.en) << c.name;

    // Going back to Chinese shows that the key outlives the first switch: by now the label reads
    // "OK", from which 1504 could not be recovered.
    Language() = LocalizationType::CH;
    game::EventManager::CallEvent(GameEventType::OnLanguageChanged);
    for (const LabelCase& c : kLabels) EXPECT_EQ(Shown(view, c.name), c.ch) << c.name;
}

TEST_F(Localization, KeyInUseStaysTheTemplateKeyAfterTheLabelIsShown) {
    engine::GameObject* view = MakeLabels();
    auto* comp = view->transform()->Find("Typed")->gameObject()->GetComponent<game::LocalizationComp>();
    EXPECT_EQ(comp->ID, "None");
    EXPECT_EQ(comp->LocalID, "1504|确定");
    // Here the typed text 占位 is passed over and the ID supplies the key.
    comp = view->transform()->Find("FromID")->gameObject()->GetComponent<game::LocalizationComp>();
    EXPECT_EQ(comp->LocalID, "1541|金币不足！");
}

TEST_F(Localization, ClosedViewsStopListeningToTheSwitch) {
    engine::GameObject* closed = MakeLabels();
    engine::GameObject* open = MakeLabels();
    engine::Destroy(closed);
    // The destroyed view is given a frame to go away before its listeners are counted.
    RunFrames(1);
    // One listener per label of the open view remains, six in all; the closed view's would make it
    // twelve.
    EXPECT_EQ(game::EventManager::allEvent[GameEventType::OnLanguageChanged].size(), std::size(kLabels));
    Language() = LocalizationType::EN;
    game::EventManager::CallEvent(GameEventType::OnLanguageChanged);
    EXPECT_EQ(Shown(open, "Typed"), "OK");
}

// The template's 10 x 10 is a placeholder size that the picture's own size must replace, at first
// show and again after the switch.
TEST_F(Localization, PicturesSwitchWithTheLanguageAndTakeTheirSize) {
    WriteStub("UI/LocalizedPicture", R"({"name": "LocalizedPicture", "components": [
        {"type": "UITexture", "width": 10, "height": 10},
        {"type": "LocalizationTextureComp", "textureCH": "Icon/Other/icon_coin",
         "textureEN": "UI/Loading/loading_logo"}]})");
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load<engine::Template>("UI/LocalizedPicture"), uiRoot->transform());
    auto* picture = go->GetComponent<engine::UIWidget>();
    EXPECT_EQ(picture->spriteName(), "Icon/Other/icon_coin");
    auto shown = picture->mainTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(picture->width(), shown->width);
    EXPECT_EQ(picture->height(), shown->height);

    Language() = LocalizationType::EN;
    game::EventManager::CallEvent(GameEventType::OnLanguageChanged);
    EXPECT_EQ(picture->spriteName(), "UI/Loading/loading_logo");
    EXPECT_EQ(picture->width(), picture->mainTexture()->width);
}

TEST_F(Localization, PictureComponentWithoutAPictureRemovesItself) {
    auto* go = engine::GameObject::Create("NoPicture", uiRoot->transform());
    // The object has no UITexture, so the component has nothing to switch.
    go->AddComponent<game::LocalizationTextureComp>();
    RunFrames(1);
    EXPECT_EQ(go->GetComponent<game::LocalizationTextureComp>(), nullptr);
    game::EventManager::CallEvent(GameEventType::OnLanguageChanged);  // nothing left bound to it
}

}  // namespace
