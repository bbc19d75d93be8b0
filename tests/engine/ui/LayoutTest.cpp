// Rows, columns, grids and fitters: sizes gathered from the children, rectangles set from the group down.

#include "engine/ui/Layout.h"
#include "engine/ui/UiPass.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class LayoutTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &AddCanvas();
        // A 300 x 400 panel with its top left corner at output pixel (100, 900).
        panel_ = &AddRect("Panel", *canvas_, {0, 0}, {0, 0}, {0, 1}, {100, 900}, {300, 400});
    }
    RectTransform& AddChild(const std::string& name, Vector2 size, float minH = -1, float prefH = -1,
                            float flexH = -1) {
        RectTransform& rt = AddBox(name, *panel_, {}, size);
        if (minH >= 0 || prefH >= 0 || flexH >= 0) {
            auto& e = Add<LayoutElement>(rt);
            e.MinHeight = minH;
            e.PreferredHeight = prefH;
            e.FlexibleHeight = flexH;
        }
        return rt;
    }
    // Top edge below the panel's top and height, in output pixels.
    std::pair<float, float> Row(const RectTransform& rt) const {
        const Rect r = rt.ScreenRect();
        return {900 - r.YMax(), r.height};
    }
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
};

TEST_F(LayoutTest, ColumnsStackDownwardsWithPaddingSpacingAndSizes) {
    auto& group = Add<VerticalLayoutGroup>(*panel_);
    group.Padding = {10, 20, 5, 15};
    group.Spacing = 4;
    group.ChildForceExpandHeight = false;
    group.ChildForceExpandWidth = false;
    RectTransform& a = AddChild("A", {50, 30});
    RectTransform& hidden = AddChild("Hidden", {50, 1000});
    hidden.GetGameObject().SetActive(false);
    RectTransform& b = AddChild("B", {80, 40});
    RectTransform& free = AddChild("Free", {10, 10});
    Add<LayoutElement>(free).IgnoreLayout = true;
    free.SetAnchoredPosition({7, 7});

    struct Case {
        const char* name;
        TextAlignment alignment;
        bool controlHeight, expandHeight, controlWidth;
        std::pair<float, float> a, b;  // top below the panel's top, height
        float aLeft, aWidth;           // from the panel's left edge
    };
    // Room inside the padding: 270 wide, 380 high; A and B take 30 + 4 + 40 = 74 of it as they are.
    const Case cases[] = {
        {"as they are, top left", TextAlignment::TopLeft, false, false, false, {5, 30}, {39, 40}, 10, 50},
        {"centred",
         TextAlignment::Center,
         false,
         false,
         false,
         {5 + 153, 30},
         {5 + 153 + 34, 40},
         10 + 110,
         50},
        {"bottom right", TextAlignment::BottomRight, false, false, false, {311, 30}, {345, 40}, 230, 50},
        {"widths controlled fill the row",
         TextAlignment::TopLeft,
         false,
         false,
         true,
         {5, 30},
         {39, 40},
         10,
         270},
        // Controlled heights come from their preferred sizes (their own sizes without a layout element);
        // expanding ones share the rest equally.
        {"controlled and expanding",
         TextAlignment::TopLeft,
         true,
         true,
         false,
         {5, 30 + 153},
         {5 + 183 + 4, 40 + 153},
         10,
         50},
    };
    for (const Case& c : cases) {
        a.SetSizeDelta({50, 30});  // as they were before a case that sized them
        b.SetSizeDelta({80, 40});
        group.ChildAlignment = c.alignment;
        group.ChildControlHeight = c.controlHeight;
        group.ChildForceExpandHeight = c.expandHeight;
        group.ChildControlWidth = c.controlWidth;
        group.ChildForceExpandWidth = c.controlWidth;
        if (c.controlHeight || c.controlWidth) {
            // Children with no graphics offer nothing: say what they want.
            for (RectTransform* rt : {&a, &b}) {
                auto* e = rt->GetGameObject().GetComponent<LayoutElement>();
                if (!e)
                    e = &Add<LayoutElement>(*rt);
                e->PreferredHeight = rt == &a ? 30.0f : 40.0f;
                e->MinWidth = 20;
            }
        }
        UiPass::LayoutAll();
        EXPECT_NEAR(Row(a).first, c.a.first, 1e-3f) << c.name;
        EXPECT_NEAR(Row(a).second, c.a.second, 1e-3f) << c.name;
        EXPECT_NEAR(Row(b).first, c.b.first, 1e-3f) << c.name;
        EXPECT_NEAR(Row(b).second, c.b.second, 1e-3f) << c.name;
        EXPECT_NEAR(a.ScreenRect().x - 100, c.aLeft, 1e-3f) << c.name;
        EXPECT_NEAR(a.ScreenRect().width, c.aWidth, 1e-3f) << c.name;
    }
    EXPECT_EQ(free.AnchoredPosition(), (Vector2{7, 7})) << "a child ignoring layout stays where it is";
    // The group's own sizes: padding, both rows and the gap; the hidden child counts for nothing.
    EXPECT_FLOAT_EQ(panel_->layout.preferred[1], 5 + 30 + 4 + 40 + 15);
}

TEST_F(LayoutTest, RowsShrinkTowardsTheirMinimumAndShareWhatIsLeftByWeight) {
    auto& group = Add<HorizontalLayoutGroup>(*panel_);
    group.ChildControlWidth = true;
    group.ChildForceExpandWidth = false;
    group.Spacing = 10;
    std::vector<RectTransform*> items;
    const float mins[] = {50, 50, 20};
    const float prefs[] = {100, 150, 20};
    const float flex[] = {1, 3, 0};
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt = AddBox("Item" + std::to_string(i), *panel_, {}, {10, 10});
        auto& e = Add<LayoutElement>(rt);
        e.MinWidth = mins[i];
        e.PreferredWidth = prefs[i];
        e.FlexibleWidth = flex[i];
        items.push_back(&rt);
    }
    struct Case {
        float width;
        float widths[3];
    };
    const Case cases[] = {
        {290, {100, 150, 20}},                 // exactly preferred (270 + two gaps)
        {290 + 80, {100 + 20, 150 + 60, 20}},  // 80 more, shared 1 : 3
        {130, {50, 50, 20}},                   // below the minimums: minimums (overflowing)
        {20 + 120 + 75, {75, 100, 20}},        // half way from minimum to preferred
    };
    for (const Case& c : cases) {
        panel_->SetSizeDelta({c.width, 400});
        UiPass::LayoutAll();
        float x = 100;
        for (int i = 0; i < 3; ++i) {
            const Rect r = items[static_cast<size_t>(i)]->ScreenRect();
            EXPECT_NEAR(r.width, c.widths[i], 1e-3f) << "width " << c.width << " item " << i;
            EXPECT_NEAR(r.x, x, 1e-3f) << "width " << c.width << " item " << i;
            x += c.widths[i] + 10;
        }
    }
}

TEST_F(LayoutTest, GridsFillFromTheirCornerAlongTheirAxis) {
    auto& grid = Add<GridLayoutGroup>(*panel_);
    grid.CellSize = {60, 40};
    grid.Spacing = {10, 5};
    grid.Padding = {5, 5, 5, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&AddBox("Cell" + std::to_string(i), *panel_, {}, {1, 1}));
    struct Case {
        GridConstraint constraint;
        int count;
        GridCorner corner;
        GridAxis axis;
        int columns, rows;
        int column4, row4;  // where the fifth cell goes
    };
    const Case cases[] = {
        // 290 wide inside the padding: four columns of 60 with gaps of 10.
        {GridConstraint::Flexible, 0, GridCorner::UpperLeft, GridAxis::Horizontal, 4, 2, 0, 1},
        {GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, GridAxis::Horizontal, 2, 3, 0, 2},
        {GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical, 3, 2, 2, 0},
        {GridConstraint::FixedColumnCount, 2, GridCorner::LowerRight, GridAxis::Horizontal, 2, 3, 1, 0},
    };
    for (const Case& c : cases) {
        grid.Constraint = c.constraint;
        grid.ConstraintCount = c.count;
        grid.StartCorner = c.corner;
        grid.StartAxis = c.axis;
        UiPass::LayoutAll();
        int columns = 0, rows = 0;
        grid.GridSize(columns, rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        const Rect r = cells[4]->ScreenRect();
        EXPECT_FLOAT_EQ(r.width, 60);
        EXPECT_FLOAT_EQ(r.height, 40);
        EXPECT_NEAR(r.x, 100 + 5 + 70.0f * static_cast<float>(c.column4), 1e-3f)
            << c.columns << "x" << c.rows;
        EXPECT_NEAR(900 - r.YMax(), 5 + 45.0f * static_cast<float>(c.row4), 1e-3f)
            << c.columns << "x" << c.rows;
        if (c.constraint != GridConstraint::Flexible) {
            EXPECT_FLOAT_EQ(panel_->layout.preferred[1],
                            10 + 40.0f * static_cast<float>(rows) + 5.0f * static_cast<float>(rows - 1));
        }
    }
}

TEST_F(LayoutTest, FittersSizeToTheirContentAndFramesKeepLayoutsCurrentWithoutARenderer) {
    if (!UseShippedFont())
        GTEST_SKIP() << "the build has not copied the interface font";
    // A column list of labels that grows with its rows, as a scroll view's content does.
    auto& column = Add<VerticalLayoutGroup>(*panel_);
    column.ChildControlHeight = true;
    column.ChildControlWidth = true;
    column.ChildForceExpandHeight = false;
    column.Spacing = 2;
    auto& fitter = Add<ContentSizeFitter>(*panel_);
    fitter.VerticalFit = FitMode::PreferredSize;
    std::vector<TextLabel*> labels;
    for (const char* text : {"one", "two words that wrap in a narrow column of text", "three"}) {
        TextLabel& label = Add<TextLabel>(AddBox(text, *panel_, {}, {10, 10}));
        label.SetText(text);
        label.FontSize = 24;
        labels.push_back(&label);
    }
    RunFrames(1);  // the pass runs at the frame's draw point
    const float line = Font::Default()->LineHeight() * 24;
    EXPECT_NEAR(labels[0]->GetRectTransform()->Size().y, line, 0.01f);
    EXPECT_GT(labels[1]->LineCount(), 1) << "wrapped at the column's width";
    EXPECT_NEAR(labels[1]->GetRectTransform()->Size().y, line * static_cast<float>(labels[1]->LineCount()),
                0.01f);
    float sum = 4;
    for (TextLabel* l : labels)
        sum += l->GetRectTransform()->Size().y;
    EXPECT_NEAR(panel_->Size().y, sum, 0.01f);
    EXPECT_NEAR(900 - panel_->ScreenRect().YMax(), 0, 1e-3f) << "grows downwards from its top";

    // Hiding a row shrinks the list on the next frame.
    labels[1]->GetGameObject().SetActive(false);
    RunFrames(1);
    EXPECT_NEAR(panel_->Size().y, line * 2 + 2, 0.01f);

    // A label fitting both ways takes its text's size.
    RectTransform& tag = AddBox("Tag", *canvas_, {}, {10, 10});
    TextLabel& tagText = Add<TextLabel>(tag);
    tagText.SetText("Velmora");
    auto& both = Add<ContentSizeFitter>(tag);
    both.HorizontalFit = FitMode::PreferredSize;
    both.VerticalFit = FitMode::PreferredSize;
    RunFrames(1);
    EXPECT_NEAR(tag.Size().x, tagText.PreferredWidth(), 0.01f);
    EXPECT_EQ(tagText.LineCount(), 1);
}

}  // namespace
