// The UI pass lays a root canvas out again only when something its layout reads changed. Every case changes one
// such input on a small laid-out tree and runs a pass with the self-check on: the canvas must be laid out (not
// skipped), and a skipped layout that a full one would have changed counts as a self-check failure.
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui/canvas_layout_record.h"

namespace {

struct LayoutSkipTree : UiFixture {
    GameObject& root = MakeCanvas("Canvas");
    RectTransform& column = MakeRect("Column", root, {}, {300, 10});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    ContentSizeFitter& columnFitter = column.gameObject().AddComponent<ContentSizeFitter>();
    RectTransform& row = MakeRect("Row", column.gameObject(), {}, {100, 40});
    LayoutElement& rowSize = row.gameObject().AddComponent<LayoutElement>();
    RectTransform& label = MakeRect("Label", column.gameObject());
    Text& text = label.gameObject().AddComponent<Text>();
    RectTransform& picture = MakeRect("Picture", column.gameObject());
    Image& image = picture.gameObject().AddComponent<Image>();
    RectTransform& grid = MakeRect("Grid", root, {200, 0}, {400, 300});
    GridLayoutGroup& cells = grid.gameObject().AddComponent<GridLayoutGroup>();
    RectTransform& cell = MakeRect("Cell", grid.gameObject());
    RectTransform& photo = MakeRect("Photo", root, {-300, 0}, {120, 10});
    AspectRatioFitter& aspect = photo.gameObject().AddComponent<AspectRatioFitter>();
    RectTransform& free = MakeRect("Free", root, {0, 300}, {50, 50});
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(64, 32);

    LayoutSkipTree()
    {
        columnFitter.verticalFit = FitMode::PreferredSize;
        group.childForceExpandHeight = false;
        rowSize.preferredHeight = 40;
        text.SetText("Speed");
        text.SetFontSize(20);
        image.SetSprite(Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100.0f, {4, 4, 4, 4}));
        image.SetType(ImageType::Sliced);
        MakeRect("Second cell", grid.gameObject());
        aspect.aspectMode = AspectMode::WidthControlsHeight;
        aspect.aspectRatio = 2.0f;
        ui->SetLayoutSelfCheck(true);
        ui->RunPass();
        ui->RunPass();
    }

    // Runs one pass; true when it skipped the canvas's layout.
    bool PassSkips()
    {
        const std::uint64_t before = ui->layoutsSkipped();
        ui->RunPass();
        return ui->layoutsSkipped() != before;
    }
};

}  // namespace

TEST(LayoutSkips, EveryChangeTheLayoutReadsLaysTheCanvasOutAgainAsAFullLayoutWould)
{
    struct Case {
        const char* name;
        std::function<void(LayoutSkipTree&)> change;
    };
    const Case cases[] = {
        {"anchored position", [](LayoutSkipTree& t) { t.free.SetAnchoredPosition({10, 320}); }},
        {"size delta", [](LayoutSkipTree& t) { t.photo.SetSizeDelta({240, 10}); }},
        {"anchors", [](LayoutSkipTree& t) { t.free.SetAnchors({0, 0}, {0, 0}); }},
        {"pivot", [](LayoutSkipTree& t) { t.free.SetPivot({0, 1}); }},
        {"local position written from outside",
         [](LayoutSkipTree& t) { t.free.transform().SetLocalPosition({5, 6, 0}); }},
        {"world position written from outside", [](LayoutSkipTree& t) { t.free.transform().SetPosition({7, 8, 0}); }},
        {"layout element setting", [](LayoutSkipTree& t) { t.rowSize.preferredHeight = 55; }},
        {"layout element ignores layout", [](LayoutSkipTree& t) { t.rowSize.ignoreLayout = true; }},
        {"group spacing", [](LayoutSkipTree& t) { t.group.spacing = 12; }},
        {"group padding", [](LayoutSkipTree& t) { t.group.padding.top = 9; }},
        {"group alignment", [](LayoutSkipTree& t) { t.group.childAlignment = TextAnchor::LowerRight; }},
        {"group child control", [](LayoutSkipTree& t) { t.group.childControlWidth = false; }},
        {"grid cell size", [](LayoutSkipTree& t) { t.cells.cellSize = {50, 60}; }},
        {"grid constraint", [](LayoutSkipTree& t) { t.cells.constraint = GridLayoutGroup::Constraint::FixedRowCount; }},
        {"content size fitter mode", [](LayoutSkipTree& t) { t.columnFitter.horizontalFit = FitMode::MinSize; }},
        {"aspect ratio", [](LayoutSkipTree& t) { t.aspect.aspectRatio = 3.0f; }},
        {"aspect mode", [](LayoutSkipTree& t) { t.aspect.aspectMode = AspectMode::FitInParent; }},
        {"text", [](LayoutSkipTree& t) { t.text.SetText("Speed and more speed"); }},
        {"font size", [](LayoutSkipTree& t) { t.text.SetFontSize(31); }},
        {"font style", [](LayoutSkipTree& t) { t.text.SetFontStyle(FontStyle::Bold); }},
        {"rich text off", [](LayoutSkipTree& t) { t.text.SetSupportRichText(false); }},
        {"image sprite", [](LayoutSkipTree& t) { t.image.SetSprite(Sprite::Create(t.texture, Rect(0, 0, 16, 8))); }},
        {"image type", [](LayoutSkipTree& t) { t.image.SetType(ImageType::Simple); }},
        {"canvas pixels per unit", [](LayoutSkipTree& t) { t.root.GetComponent<Canvas>()->SetReferencePixelsPerUnit(50); }},
        {"object deactivated", [](LayoutSkipTree& t) { t.row.gameObject().SetActive(false); }},
        {"component disabled", [](LayoutSkipTree& t) { t.group.SetEnabled(false); }},
        {"sibling order", [](LayoutSkipTree& t) { t.row.transform().SetAsLastSibling(); }},
        {"component added", [](LayoutSkipTree& t) { t.cell.gameObject().AddComponent<LayoutElement>().ignoreLayout = true; }},
        {"component removed", [](LayoutSkipTree& t) { t.engine().DestroyImmediate(t.rowSize); }},
        {"child created", [](LayoutSkipTree& t) { t.MakeRect("New", t.column.gameObject(), {}, {80, 80}); }},
        {"child destroyed", [](LayoutSkipTree& t) { t.engine().DestroyImmediate(t.row.gameObject()); }},
        {"child moved to another parent", [](LayoutSkipTree& t) { t.cell.transform().SetParent(&t.column.transform()); }},
        {"canvas moved under another object", [](LayoutSkipTree& t) {
             GameObject& holder = t.engine().CreateGameObject("Holder");
             holder.transform().SetPosition({3, 4, 0});
             t.root.transform().SetParent(&holder.transform(), false);
         }},
        {"screen size", [](LayoutSkipTree& t) { t.ui->screen().SetSize(1280, 720); }},
        {"safe area", [](LayoutSkipTree& t) {
             t.free.gameObject().AddComponent<SafeAreaRoot>();
             t.ui->RunPass();
             t.ui->RunPass();
             t.ui->screen().SetSafeArea(Rect(40, 0, 1840, 1080));
         }},
        {"canvas scaler", [](LayoutSkipTree& t) {
             CanvasScaler& scaler = t.root.AddComponent<CanvasScaler>();
             scaler.scaleFactor = 1.0f;
             t.ui->RunPass();
             t.ui->RunPass();
             scaler.scaleFactor = 2.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutSkipTree tree;
        ASSERT_TRUE(tree.PassSkips()) << "a settled canvas is not laid out again";
        c.change(tree);
        EXPECT_FALSE(tree.PassSkips());
        EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 0u);
        for (int pass = 0; pass < 3; ++pass) tree.ui->RunPass();
        EXPECT_TRUE(tree.PassSkips()) << "the canvas settles again";
        EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 0u);
    }
}

TEST(LayoutSkips, SettingsWrittenWithTheValuesTheyHoldAndIdleFramesLeaveTheCanvasAlone)
{
    LayoutSkipTree tree;
    const std::uint32_t rootMatrix = tree.root.transform().worldMatrixVersion();
    tree.text.SetText("Speed");
    tree.text.SetFontSize(20);
    tree.rowSize.preferredHeight = 40;
    tree.free.SetAnchoredPosition(tree.free.anchoredPosition());
    tree.harness.frames(3);
    EXPECT_TRUE(tree.PassSkips());
    EXPECT_EQ(tree.root.transform().worldMatrixVersion(), rootMatrix) << "the root canvas is not placed again";
    EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 0u);
}

TEST(LayoutSkips, TheSelfCheckCatchesARecordThatMissedAChange)
{
    LayoutSkipTree tree;
    tree.rowSize.preferredHeight = 70;
    Canvas& canvas = *tree.root.GetComponent<Canvas>();
    tree.free.SetSizeDelta({90, 90});
    canvas.layoutRecord().Begin(canvas, tree.ui->screen());   // as if taken after the changes
    for (const auto& component : tree.row.gameObject().GetAllComponents()) canvas.layoutRecord().Keep(*component);

    EXPECT_TRUE(tree.PassSkips());
    EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 1u);
    EXPECT_TRUE(tree.engine().log().Contains("UI layout self-check: the layout of canvas 'Canvas' was skipped"));
    EXPECT_NEAR(tree.row.rect().height, 70.0f, 0.01f) << "the check's own layout stands";
}

// A root canvas keeps its object's rect transform and scaler between passes; each component that comes or goes
// is seen by the next pass as a fresh lookup would see it.
TEST(LayoutSkips, ARootCanvasPlacesItselfWithTheScalerAndRectTransformItsObjectHoldsNow)
{
    LayoutSkipTree tree;
    Canvas& canvas = *tree.root.GetComponent<Canvas>();
    CanvasScaler& first = tree.root.AddComponent<CanvasScaler>();
    first.scaleFactor = 2.0f;
    tree.ui->RunPass();
    EXPECT_EQ(canvas.scaleFactor(), 2.0f);

    tree.engine().DestroyImmediate(first);
    canvas.SetScaleFactor(4.0f);
    tree.ui->RunPass();
    EXPECT_EQ(canvas.scaleFactor(), 4.0f) << "a removed scaler no longer applies";

    tree.root.AddComponent<CanvasScaler>().scaleFactor = 1.5f;
    tree.ui->RunPass();
    EXPECT_EQ(canvas.scaleFactor(), 1.5f);

    tree.engine().DestroyImmediate(*tree.root.GetComponent<RectTransform>());
    tree.ui->RunPass();
    const RectTransform* rect = tree.root.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << "the pass gives the canvas a new rect transform";
    EXPECT_EQ(canvas.ownRectTransform(), rect);
    EXPECT_EQ(rect->sizeDelta().x, static_cast<float>(tree.ui->screen().width()) / 1.5f);
    EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 0u);
}

// The layout reads positions and rect fields, never a rotation or a scale: turning or scaling a rectangle (one in
// a layout group too) leaves the canvas's layout alone, and the self-check's full layout agrees.
TEST(LayoutSkips, TurnsAndScalingsOfRectanglesLeaveTheLayoutAlone)
{
    struct Case {
        const char* name;
        std::function<void(Transform&)> change;
    };
    const Case cases[] = {
        {"local rotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler({0, 0, 8})); }},
        {"world rotation", [](Transform& t) { t.SetRotation(Quaternion::Euler({0, 0, -8})); }},
        {"local euler angles", [](Transform& t) { t.SetLocalEulerAngles({0, 0, 30}); }},
        {"rotate about itself", [](Transform& t) { t.Rotate({0, 0, 5}); }},
        {"rotate in the world", [](Transform& t) { t.Rotate({0, 0, 5}, false); }},
        {"local scale", [](Transform& t) { t.SetLocalScale({1.1f, 1.1f, 1.1f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutSkipTree tree;
        for (RectTransform* rect : {&tree.free, &tree.row}) {
            static_cast<void>(rect->transform().localToWorldMatrix());
            const std::uint32_t matrix = rect->transform().worldMatrixVersion();
            c.change(rect->transform());
            EXPECT_NE(rect->transform().worldMatrixVersion(), matrix) << "the world matrix is worked out again";
            EXPECT_TRUE(tree.PassSkips());
        }
        EXPECT_EQ(tree.ui->layoutSelfCheckFailures(), 0u);
    }
}
