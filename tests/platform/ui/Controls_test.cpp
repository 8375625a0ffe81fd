// The scroll-snap strip's pages at run time, the drop-down list with mouse, touch and keyboard, and the shine
// effect's band on an image's overlay items.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_shine.h"

namespace {

// A 400 x 300 strip at the screen centre (x 760..1160) whose content starts with no pages.
struct Strip : UiFixture {
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    // Page numbers in the order the strip reported them. A test that has already moved the strip
    // clears this first, so that it sees just the reports of its next step.
    std::vector<int> changes;

    Strip()
    {
        GameObject& canvas = MakeCanvas("Canvas");
        RectTransform& view = MakeRect("Strip", canvas, {}, {400, 300});
        snap = &view.gameObject().AddComponent<ScrollSnap>();
        content = &MakeRect("Content", view.gameObject(), {}, {0, 0});
        // Anchored to the viewport's left edge and stretched over its full height. With a zero
        // size delta the content starts with no width, and its width later comes from the pages.
        content->SetAnchors({0, 0}, {0, 1});
        snap->content = *content;
        snap->onScreenChanged.Add(EventKey::Explicit(this), [this](int page) { changes.push_back(page); });
    }

    // Makes a page and hands it to the strip through AddChild, as a caller would at run time. The
    // 50 x 50 size is deliberately not the viewport's, so a page that later measures 400 x 300
    // proves that the strip resized it.
    GameObject& AddPage(const std::string& name)
    {
        GameObject& page = engine().CreateGameObject(name);
        page.AddComponent<RectTransform>().SetSizeDelta({50, 50});
        snap->AddChild(page);
        return page;
    }

    // A page's left edge on screen.
    float LeftOf(const GameObject& page)
    {
        // The layout pass has to come first, because the corners are read from the placed
        // rectangles. Corner 0 is the bottom left one, so its x is the left edge.
        ui->RunPass();
        Vector3 corners[4];
        page.GetComponent<RectTransform>()->GetWorldCorners(corners);
        return corners[0].x;
    }
};

TEST(ScrollSnapPages, AddedPagesStandSideBySideOneViewportWideAndTheStripShowsTheCurrentOne)
{
    Strip strip;
    GameObject& a = strip.AddPage("A");
    GameObject& b = strip.AddPage("B");
    GameObject& c = strip.AddPage("C");
    EXPECT_EQ(strip.snap->screenCount(), 3);
    // The screen centre is at x 960, so a 400 wide viewport begins at 960 - 200 = 760. The
    // following pages begin one viewport width apart, at 1160 and 1560, and three of them make the
    // content 1200 wide.
    EXPECT_NEAR(strip.LeftOf(a), 760, 1e-3f);
    EXPECT_NEAR(strip.LeftOf(b), 1160, 1e-3f);
    EXPECT_NEAR(strip.LeftOf(c), 1560, 1e-3f);
    EXPECT_NEAR(strip.content->rect().width, 1200, 1e-3f);
    EXPECT_NEAR(a.GetComponent<RectTransform>()->rect().width, 400, 1e-3f);
    EXPECT_NEAR(a.GetComponent<RectTransform>()->rect().height, 300, 1e-3f);

    // The move is a slide, so a second of frames passes before the position is read.
    strip.snap->GoToScreen(2);
    strip.harness.seconds(1.0);
    EXPECT_NEAR(strip.LeftOf(c), 760, 1e-3f);
    // The viewport grows: the layout update places the pages for it at once, with no slide.
    strip.snap->GetComponent<RectTransform>()->SetSizeDelta({500, 300});
    strip.snap->UpdateLayout();
    // At 500 wide the viewport begins at 960 - 250 = 710. Page A is two pages of 500 to the left
    // of C, hence 710 - 1000. No frames run between the layout update and this check, so a slide
    // would show as a wrong position.
    EXPECT_NEAR(strip.LeftOf(c), 710, 1e-3f);
    EXPECT_NEAR(strip.LeftOf(a), 710 - 1000, 1e-3f);
}

TEST(ScrollSnapPages, RemovingAPageKeepsTheShownPageOrItsNeighbour)
{
    // The field changes tells whether onScreenChanged is expected to fire. It follows the page
    // index and not the page: in the last case another page comes into view, but the index stays 0
    // and nothing is reported.
    struct Case { int shown; int removed; int shownAfter; const char* nameAfter; bool changes; };
    const Case cases[] = {{2, 0, 1, "C", true},    // a page before the shown one: the same page, one index less
                          {1, 2, 1, "B", false},   // a page after it: nothing moves
                          {2, 2, 1, "B", true},    // the shown last page: its left neighbour
                          {0, 0, 0, "B", false}};  // the shown first page: the next one takes index 0
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", removed " << c.removed);
        // Each case gets a strip of its own, since a removal alters the page order the next case
        // would start from.
        Strip strip;
        GameObject* pages[] = {&strip.AddPage("A"), &strip.AddPage("B"), &strip.AddPage("C")};
        strip.snap->GoToScreen(c.shown);
        strip.harness.seconds(1.0);
        // Drops the report made by GoToScreen, so that whatever is left afterwards comes from the
        // removal.
        strip.changes.clear();
        GameObject* removed = strip.snap->RemoveChild(c.removed);
        ASSERT_EQ(removed, pages[c.removed]);
        // The removed page is handed back detached but still alive: its transform can be used and
        // has no parent.
        EXPECT_EQ(removed->transform().parent(), nullptr);
        EXPECT_EQ(strip.snap->screenCount(), 2);
        EXPECT_EQ(strip.snap->currentScreen(), c.shownAfter);
        EXPECT_EQ(strip.changes.empty(), !c.changes);
        // The content's children stand in page order, so the child at the current index is the
        // page that should fill the viewport.
        GameObject* shown = &strip.content->transform().GetChild(c.shownAfter)->gameObject();
        EXPECT_EQ(shown->name(), c.nameAfter);
        EXPECT_NEAR(strip.LeftOf(*shown), 760, 1e-3f);
    }
    Strip strip;
    strip.AddPage("A");
    // With a single page, 0 is the one valid index. The index just past the end and a negative one
    // both give null and leave the page in place, which the successful removal after them shows.
    EXPECT_EQ(strip.snap->RemoveChild(1), nullptr);
    EXPECT_EQ(strip.snap->RemoveChild(-1), nullptr);
    EXPECT_NE(strip.snap->RemoveChild(0), nullptr);
    EXPECT_EQ(strip.snap->currentScreen(), 0) << "an empty strip stays at 0";
}

// A 300 x 50 drop-down at the screen centre (y 515..565) over a button that fills the screen, with the ten
// language names as options.
struct Languages : UiFixture {
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    int behindClicks = 0;
    std::vector<int> values;

    Languages()
    {
        GameObject& canvas = MakeCanvas("Canvas");
        // Counts the clicks that get through to the page. The list must keep this at 0 while it is
        // open, even for a click that lands beside it.
        MakeImage("Page", canvas, {}, {1920, 1080}).gameObject().AddComponent<Button>().onClick.Add(
            EventKey::Explicit(this), [this] { ++behindClicks; });
        RectTransform& rect = MakeRect("Language", canvas, {}, {300, 50});
        rect.gameObject().AddComponent<Image>();
        dropdown = &rect.gameObject().AddComponent<Dropdown>();
        caption = &MakeRect("Caption", rect.gameObject(), {}, {280, 50}).gameObject().AddComponent<Text>();
        dropdown->captionText = *caption;
        dropdown->AddOptions({"English", "Español", "Português", "Français", "Русский", "Türkçe", "日本語", "한국어",
                              "العربية", "Deutsch"});
        // Added after the options are filled in, so values holds just the changes a test makes
        // itself.
        dropdown->onValueChanged.Add(EventKey::Explicit(this), [this](int value) { values.push_back(value); });
        harness.frames(1);
    }

    // The middle of an option's row on screen.
    Vector2 RowCentre(int index)
    {
        // The rows are placed by the layout pass, so it runs before the corners are read. Corners
        // 0 and 2 lie diagonally opposite, and their average is the middle of the row. The tests
        // call this while the list is open.
        ui->RunPass();
        Vector3 corners[4];
        dropdown->ItemObject(index)->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Runs a frame after the key, so that it has taken effect before the next key is sent or a
    // result is checked.
    void Key(UiKey key)
    {
        input().Key(key);
        harness.frames(1);
    }
};

TEST(Dropdown, OptionsAndValueShowInTheCaptionAndOnlyChangesAreReported)
{
    Languages list;
    EXPECT_EQ(list.dropdown->value(), 0);
    EXPECT_EQ(list.caption->text(), "English");
    list.dropdown->SetValue(3);
    list.dropdown->SetValue(3);
    // Changes the caption but adds nothing to values, which is why 6 is missing from the reports
    // expected below.
    list.dropdown->SetValueWithoutNotify(6);
    EXPECT_EQ(list.caption->text(), "日本語");
    // Ten options have the indices 0 to 9, so 42 becomes 9. That differs from the 6 before it and
    // is reported, while the repeated 3 above was reported once.
    list.dropdown->SetValue(42);
    EXPECT_EQ(list.dropdown->value(), 9) << "brought inside the options";
    EXPECT_EQ(list.values, (std::vector<int>{3, 9}));
    // Here -1 is kept and not brought up to 0: it stands for no choice, and it is also the value
    // left once the options are cleared.
    list.dropdown->SetValueWithoutNotify(-1);
    EXPECT_EQ(list.caption->text(), "") << "nothing chosen";
    list.dropdown->ClearOptions();
    EXPECT_EQ(list.dropdown->value(), -1);
    list.dropdown->Show();
    EXPECT_FALSE(list.dropdown->isExpanded()) << "nothing to list";
}

TEST(Dropdown, AMouseClickOrATouchOpensTheListOverThePageAndAnOptionIsChosenByItsRow)
{
    for (int pointer : {0, 3}) {   // the mouse, and a finger
        SCOPED_TRACE(pointer);
        Languages list;
        list.input().Click(kCentre, pointer);
        list.harness.frames(1);
        ASSERT_TRUE(list.dropdown->isExpanded());
        const Vector2 row = list.RowCentre(7);
        // Rows are named after their option's index, so the name also proves that the row hit is
        // the one that was measured.
        EXPECT_EQ(list.TopAt(row), "Item 7") << "the list is above the page";
        list.input().Click(row, pointer);
        list.harness.frames(1);
        EXPECT_FALSE(list.dropdown->isExpanded());
        EXPECT_EQ(list.dropdown->value(), 7);
        EXPECT_EQ(list.caption->text(), "한국어");
        EXPECT_EQ(list.values, (std::vector<int>{7}));

        list.input().Click(kCentre, pointer);
        list.harness.frames(1);
        // Opened again first, so this click falls outside an open list but still over the
        // full-screen button. It closes the list, keeps the value and leaves behindClicks at 0.
        list.input().Click({100, 1000}, pointer);   // anywhere else: the list closes, the page takes nothing
        list.harness.frames(1);
        EXPECT_FALSE(list.dropdown->isExpanded());
        EXPECT_EQ(list.dropdown->value(), 7);
        EXPECT_EQ(list.behindClicks, 0);
        // One more frame passes before the veil is looked up, as the list already counts as closed
        // before that.
        list.harness.frames(1);
        EXPECT_EQ(list.engine().Find("Blocker"), nullptr) << "the veil is gone with the list";
    }
}

TEST(Dropdown, TheKeyboardOpensStepsChoosesAndBacksOut)
{
    Languages list;
    int backs = 0;
    // Counts the Back presses that no control has used up.
    list.ui->events().backAction.Add(EventKey::Explicit(&backs), [&backs] { ++backs; });
    list.dropdown->SetValueWithoutNotify(2);
    // Keys go to the selected object, so the drop-down has to be selected before Submit can open
    // it.
    list.dropdown->Select();
    list.Key(UiKey::Submit);
    ASSERT_TRUE(list.dropdown->isExpanded());
    EXPECT_EQ(list.dropdown->highlightedIndex(), 2) << "opens at the chosen option";
    // From 2 the highlight goes to 3, 4, back to 3 and on to 4. Moving it does not choose
    // anything; the value changes with the Submit that follows.
    for (UiKey key : {UiKey::Next, UiKey::Next, UiKey::Previous, UiKey::Next}) list.Key(key);
    EXPECT_EQ(list.dropdown->highlightedIndex(), 4);
    list.Key(UiKey::Submit);
    EXPECT_FALSE(list.dropdown->isExpanded());
    EXPECT_EQ(list.dropdown->value(), 4);
    EXPECT_EQ(list.ui->events().currentSelectedGameObject(), &list.dropdown->gameObject()) << "keeps the keyboard";

    list.Key(UiKey::Submit);
    // Twenty steps from 4 would run far past the end. The highlight stops at 9 and does not wrap
    // to the first option.
    for (int i = 0; i < 20; ++i) list.Key(UiKey::Next);
    EXPECT_EQ(list.dropdown->highlightedIndex(), 9) << "stops at the last option";
    list.Key(UiKey::Back);
    EXPECT_FALSE(list.dropdown->isExpanded());
    EXPECT_EQ(list.dropdown->value(), 4);
    EXPECT_EQ(backs, 0) << "Back closed the list and went no further";
    // With the list closed nothing uses up the key, so this second Back reaches backAction.
    list.Key(UiKey::Back);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(list.values, (std::vector<int>{4}));
}

TEST(Dropdown, AListWithoutRoomBelowOpensAboveAndClosesWhenTheDropDownIsHidden)
{
    Languages list;
    // The centre moves from y 540 to 60, and half of the 50 height on either side gives 35 to 85.
    // That leaves no room for the rows underneath.
    list.dropdown->GetComponent<RectTransform>()->SetAnchoredPosition({0, -480});   // y 35..85 of 1080
    list.dropdown->Show();
    Vector3 corners[4];
    list.ui->RunPass();
    // The last option is the lowest row, so if its bottom edge clears the drop-down's top at 85,
    // the rows above it do too.
    list.dropdown->ItemObject(9)->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_GE(corners[0].y, 85.0f - 1e-3f) << "the last row is above the drop-down";
    // Hiding the object closes the list at once; no frame runs before the check.
    list.dropdown->gameObject().SetActive(false);
    EXPECT_FALSE(list.dropdown->isExpanded());
}

TEST(ShineEffect, TheBandCrossesTheImageOverItsSweepAndRestsPastIt)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    Image& image = scene.MakeImage("Icon", canvas, {}, {200, 100});
    ShineEffect& shine = image.gameObject().AddComponent<ShineEffect>();
    shine.width = 0.5f;
    shine.sweepSeconds = 1.0f;
    shine.restSeconds = 1.0f;
    shine.brightness = 0.8f;
    // Collects the overlay afresh on each call, so it picks up the settings changed just before.
    // With no items, at(0) throws and the test fails.
    const auto item = [&scene] {
        std::vector<OverlayItem> items;
        scene.ui->CollectOverlay(items);
        return items.at(0);
    };
    // With game time stopped, the location can advance only if the effect runs on unscaled time.
    scene.harness.engine().time().SetTimeScale(0.0f);   // real time drives it
    scene.harness.seconds(0.5);
    EXPECT_NEAR(shine.location, 0.5f, 0.05f);
    const OverlayItem half = item();
    // The band is half the image wide, so its half width is a quarter of the image. From the
    // centre line to either edge is half the image, which is two half widths: -2 on the left and 2
    // on the right.
    EXPECT_NEAR(half.shineBrightness, 0.8f, 1e-6f);
    // Centred: the left corners two half widths before the centre line, the right ones two after.
    EXPECT_NEAR(half.shineDistance[0], -2.0f, 0.25f);
    EXPECT_NEAR(half.shineDistance[1], -2.0f, 0.25f);
    EXPECT_NEAR(half.shineDistance[2], 2.0f, 0.25f);
    EXPECT_NEAR(half.shineDistance[3], 2.0f, 0.25f);
    // Now 1.5 seconds in: the sweep ended at 1.0 and the rest lasts until 2.0, so the location is
    // held at 1.
    scene.harness.seconds(1.0);
    EXPECT_FLOAT_EQ(shine.location, 1.0f) << "resting past the far edge";
    EXPECT_LE(item().shineDistance[2], -1.0f + 1e-4f) << "no corner inside the band";

    shine.travelDegrees = 90.0f;   // bottom to top
    // Stopped, so that the location set by hand stays as it is and the distances can be checked
    // with a tighter tolerance.
    shine.playing = false;
    shine.location = 0.5f;
    const OverlayItem up = item();
    // Corners 0 and 1 are the bottom and top of the left side. With upward travel they now lie on
    // opposite sides of the centre line, while in the sideways sweep they shared one distance.
    EXPECT_NEAR(up.shineDistance[0], -2.0f, 1e-3f);
    EXPECT_NEAR(up.shineDistance[1], 2.0f, 1e-3f);
    shine.SetEnabled(false);
    // The image's item is still collected when the effect is off; it just carries no brightness.
    EXPECT_EQ(item().shineBrightness, 0.0f) << "off: no band";
}

}  // namespace
