// The small widgets of the view templates: a group of exclusive buttons and
// a label that scrolls a text too long for its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/ui/SwitchButton.h"
#include "game/ui/TextRoll.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::UIButton;

// Each test starts with a fresh UIRoot and presses buttons by running their callbacks directly, so
// no camera, hit test or frame loop takes part. Button() builds what a group needs, and Chosen()
// reads back the state that the group left on a button.
class SmallWidgets : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = GameObject::Create("UIRoot");
        root->AddComponent<engine::UIRoot>();
    }
    UIButton* Button(const std::string& name) {
        GameObject* go = GameObject::Create(name, root->transform());
        go->AddComponent<engine::UIWidget>()->SetDimensions(100, 40);
        engine::UIHitBox::Ensure(go);
        return go->AddComponent<UIButton>();
    }
    // A button counts as chosen when its state is Disabled and its hit box is off as well. A
    // button with no hit box at all counts as not chosen.
    static bool Chosen(UIButton* b) {
        auto* hit = b->gameObject()->GetComponent<engine::UIHitBox>();
        return b->state() == UIButton::State::Disabled && hit && !hit->enabled();
    }
    // Runs the callbacks on a copy of the list, so a callback that edits onClick cannot upset the
    // loop. UIButton::current names the pressed button while they run and is cleared afterwards.
    // The button's state is not checked, so even a disabled button can be clicked here.
    static void Click(UIButton* b) {
        UIButton::current = b;
        auto actions = b->onClick;
        for (auto& f : actions) f();
        UIButton::current = nullptr;
    }
    GameObject* root = nullptr;
};

TEST_F(SmallWidgets, ASwitchGroupKeepsExactlyOneButtonChosen) {
    std::vector<UIButton*> buttons = {Button("A"), Button("B"), Button("C")};
    GameObject* group = GameObject::Create("Group", root->transform());
    group->SetActive(false);  // fields first, as a template sets them
    auto* sw = group->AddComponent<game::SwitchButton>();
    for (UIButton* b : buttons) sw->buttonList.emplace_back(b);
    sw->defButton = 1;
    group->SetActive(true);
    struct Step {
        int click;  // -1: none yet
        int chosen;
    };
    // Button 1 is chosen by defButton before any click. The repeated {2, 2} clicks the button that
    // is already chosen: it must stay chosen, not toggle off.
    const Step steps[] = {{-1, 1}, {0, 0}, {2, 2}, {2, 2}, {1, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        if (s.click >= 0) Click(buttons[s.click]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Chosen(buttons[i]), i == s.chosen) << i;
        EXPECT_EQ(sw->Chosen(), buttons[s.chosen]);
    }
}

TEST_F(SmallWidgets, ALongTextScrollsToItsEndAndStartsAgainAShortOneStays) {
    struct Case {
        const char* what;
        int labelWidth, displayLen;
        bool moves;
    };
    const Case cases[] = {{"narrower than its box", 80, 200, false}, {"wider than its box", 260, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Roll", root->transform());
        go->SetActive(false);
        go->transform()->SetLocalPosition(engine::Vector3(10.f, 5.f, 0.f));
        auto* label = go->AddComponent<engine::UILabel>();
        label->SetDimensions(c.labelWidth, 30);
        auto* roll = go->AddComponent<game::TextRoll>();
        roll->displayLen = c.displayLen;
        roll->speed = 2.f;
        go->SetActive(true);
        // Starts at the label's own x of 10. For the wide label the overhang is 260 - 200 = 60, so
        // the lowest x should be about -50.
        float leftmost = 10.f;
        bool jumpedBack = false;
        // Update is called by hand, so the 60 calls must be enough for the wide text to reach its
        // end and start again.
        for (int frame = 0; frame < 60; ++frame) {
            const float before = go->transform()->localPosition().x;
            roll->Update();
            const float x = go->transform()->localPosition().x;
            leftmost = std::min(leftmost, x);
            // The text rolls to the left, so a growing x can only be the restart.
            if (x > before) jumpedBack = true;
            EXPECT_EQ(go->transform()->localPosition().y, 5.f);
        }
        if (!c.moves) {
            EXPECT_EQ(leftmost, 10.f);
            continue;
        }
        // its end shows: it goes left by the text's overhang, then starts again
        EXPECT_NEAR(leftmost, 10.f - (c.labelWidth - c.displayLen), 2.f);
        EXPECT_TRUE(jumpedBack);
    }
}

}  // namespace
