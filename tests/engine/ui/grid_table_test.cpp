// Grid and table layout: cell positions for each arrangement, pivot, hidden
// children and sorting; table cells sized by their children.
#include <gtest/gtest.h>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Lays out the children of grids and tables and compares their local positions, listed in child
// order. Grids use cells of a fixed size, while tables measure their children and add padding.
// Layout is started in three ways: by calling Reposition, by raising a flag that the next frame
// acts on, or by the first frame after creation. Y points up, so lines further down have negative
// values.
std::vector<Vector2> Positions(Component* parent) {
    std::vector<Vector2> out;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Vector3 p = t->GetChild(i)->localPosition();
        out.emplace_back(p.x, p.y);
    }
    return out;
}

struct GridCase {
    const char* name;
    UIGrid::Arrangement arrangement;
    // Counts columns when filling horizontally and rows when filling vertically; 0 means no limit.
    int maxPerLine;
    UIPivot pivot;
    int children;
    std::vector<Vector2> expected;
};

class GridLayout : public UITest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesChildrenInCells) {
    const GridCase& c = GetParam();
    UIRoot* root = MakeRoot();
    auto* grid = Make<UIGrid>("Grid", root);
    grid->arrangement = c.arrangement;
    grid->maxPerLine = c.maxPerLine;
    grid->pivot = c.pivot;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    // Every child starts at the same odd spot, so one the grid forgot would stand out.
    for (int i = 0; i < c.children; ++i) Make<UIColorQuad>("Item" + std::to_string(i), grid, 90, 40, Vector3(7, 7, 1));
    grid->Reposition();
    EXPECT_EQ(Positions(grid), c.expected);
    EXPECT_EQ(grid->transform()->GetChild(0)->localPosition().z, 1.f);  // depth in z is left alone
}

// The pivot moves the block by the span between cell positions, not by its full size. Six children
// in rows of three span 200 by 50, so centring shifts them by (-100, 25) and the first lands
// there. The 2x2 block spans 100 by 50, so a bottom right pivot shifts it by (-100, 50) and the
// last cell lands on (0, 0).
INSTANTIATE_TEST_SUITE_P(
    UI, GridLayout,
    ::testing::Values(
        GridCase{"RowsOfThree", UIGrid::Arrangement::Horizontal, 3, UIPivot::TopLeft, 7,
                 {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}, {200, -50}, {0, -100}}},
        GridCase{"ColumnsOfTwo", UIGrid::Arrangement::Vertical, 2, UIPivot::TopLeft, 5,
                 {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        GridCase{"OneLineWithoutLimit", UIGrid::Arrangement::Horizontal, 0, UIPivot::TopLeft, 3,
                 {{0, 0}, {100, 0}, {200, 0}}},
        GridCase{"CentredBlock", UIGrid::Arrangement::Horizontal, 3, UIPivot::Center, 6,
                 {{-100, 25}, {0, 25}, {100, 25}, {-100, -25}, {0, -25}, {100, -25}}},
        GridCase{"BottomRightBlock", UIGrid::Arrangement::Horizontal, 2, UIPivot::BottomRight, 4,
                 {{-100, 50}, {0, 50}, {-100, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, GridSkipsHiddenChildrenAndSorts) {
    UIRoot* root = MakeRoot();
    auto* grid = Make<UIGrid>("Grid", root);
    grid->cellWidth = 10;
    grid->cellHeight = 10;
    // Created out of order on purpose: without sorting, c would take the first cell.
    auto* c = Make<UIColorQuad>("c", grid);
    auto* a = Make<UIColorQuad>("a", grid);
    auto* hidden = Make<UIColorQuad>("b", grid);
    hidden->gameObject()->SetActive(false);
    grid->sorting = UIGrid::Sorting::Alphabetic;
    int calls = 0;
    grid->onReposition.push_back([&] { ++calls; });
    grid->Reposition();
    // The inactive b takes no cell and leaves no gap, so c follows a directly.
    EXPECT_EQ(a->transform()->localPosition().x, 0.f);
    EXPECT_EQ(c->transform()->localPosition().x, 10.f);
    EXPECT_EQ(calls, 1);

    hidden->gameObject()->SetActive(true);
    grid->repositionNow = true;  // laid out again at the end of the frame
    Frame();
    // Once active, b sorts between a and c and pushes c one cell on.
    EXPECT_EQ(hidden->transform()->localPosition().x, 10.f);
    EXPECT_EQ(c->transform()->localPosition().x, 20.f);
    EXPECT_FALSE(grid->repositionNow);
}

TEST_F(UITest, GridRepositionsOnStart) {
    UIRoot* root = MakeRoot();
    auto* grid = Make<UIGrid>("Grid", root);
    grid->cellWidth = 30;
    Make<UIColorQuad>("a", grid);
    auto* b = Make<UIColorQuad>("b", grid);
    // No call to Reposition here: the first frame alone must lay out the grid.
    Frame();
    EXPECT_EQ(b->transform()->localPosition().x, 30.f);
}

class Tables : public UITest {
protected:
    UITable* table = nullptr;
    void SetUp() override {
        UITest::SetUp();
        UIRoot* root = MakeRoot();
        table = Make<UITable>("Table", root);
        table->columns = 2;
        table->padding = Vector2(5, 5);
        Make<UIColorQuad>("a", table, 100, 40);
        Make<UIColorQuad>("b", table, 60, 80);
        Make<UIColorQuad>("c", table, 120, 30);
        // an item whose widget sits on a child, off-centre
        auto* holder = GameObject::Create("d", table->transform());
        // The holder has no widget of its own, so its size comes from the icon: 10 plus or minus
        // 25 gives -15 to 35.
        Make<UIColorQuad>("Icon", holder->transform()->GetComponent<Transform>(), 50, 50, Vector3(10, 0, 0));
    }
};

// Children are placed so that their bounds meet the cell's left and top edges. The second column
// starts at 5 + 120 + 5 + 5 = 135, which puts b at 135 + 30 = 165 and d at 135 + 15 = 150. The
// second row starts at 5 + 80 + 5 + 5 = 95 below the top, so c sits at -95 - 15 = -110.
TEST_F(Tables, ColumnsAndRowsTakeTheirLargestChild) {
    table->Reposition();
    // column widths 120 and 70 (d spans -15..35), row heights 80 and 50, 5 padding around each cell
    EXPECT_EQ(Positions(table), (std::vector<Vector2>{{55, -25}, {165, -45}, {65, -110}, {150, -120}}));
}

TEST_F(Tables, UpwardsAndSingleRow) {
    // Growing upwards mirrors every y and leaves x as it was.
    table->direction = UITable::Direction::Up;
    table->Reposition();
    EXPECT_EQ(Positions(table), (std::vector<Vector2>{{55, 25}, {165, 45}, {65, 110}, {150, 120}}));
    table->direction = UITable::Direction::Down;
    // Zero columns means no wrapping. The last cell then starts at 315, and d sits 15 further on
    // at 330 because its icon is off-centre.
    table->columns = 0;
    table->Reposition();
    // one row: 5 | a 100 | 10 | b 60 | 10 | c 120 | 10 | d 50 | 5, every top on the row's top
    EXPECT_EQ(Positions(table), (std::vector<Vector2>{{55, -25}, {145, -45}, {245, -20}, {330, -30}}));
}

}  // namespace
