/*
 * Checks the state kept by the basic controls, menu items and fonts. Setters compare with the
 * current value and call the protected hooks BoundsChanged or StateChanged when something really
 * changed; small subclasses here override the hooks to count those calls. Handlers assigned to a
 * control run synchronously inside its setters and click methods, so the tests also fix what a
 * handler sees and what it may alter.
 */
#include "platform/core/ui/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ui/graphics.h"

namespace {

using namespace ui;

// Counts the hooks an implementation would mirror the state through.
template <class T>
class Counting : public T {
public:
    using T::T;
    int boundsChanges = 0;
    int stateChanges = 0;

protected:
    // Counting replaces the inherited hook without calling it, so a test sees just how often a
    // setter reported a change.
    void BoundsChanged() override { ++boundsChanges; }
    void StateChanged() override { ++stateChanges; }
};

TEST(ControlBounds, UnchangedBoundsDoNothing) {
    Counting<TLabel> label("Label1");
    label.SetBounds(1, 2, 30, 40);
    ASSERT_EQ(label.boundsChanges, 1);
    // Repeating the full bounds, then one coordinate and one dimension alone, must not add to the
    // count of 1.
    label.SetBounds(1, 2, 30, 40);
    label.SetLeft(1);
    label.SetHeight(40);
    EXPECT_EQ(label.boundsChanges, 1);

    label.SetTop(5);
    EXPECT_EQ(label.boundsChanges, 2);
    EXPECT_EQ(label.Left(), 1);
    EXPECT_EQ(label.Top(), 5);
    EXPECT_EQ(label.Width(), 30);
    EXPECT_EQ(label.Height(), 40);
}

TEST(ControlBounds, ScrollBoxCanResizeSeesNewSizeAndMayChangeIt) {
    Counting<TScrollBox> box("ScrollBox1");
    box.SetBounds(0, 0, 100, 50);
    int seenW = 0, seenH = 0, oldW = 0;
    // The proposed size arrives by reference, so writing h turns the requested 200 into 77 while
    // the width of 300 is taken as asked.
    box.OnCanResize = [&](int& w, int& h, bool&) {
        seenW = w;
        seenH = h;
        oldW = box.Width();
        h = 77;
    };
    box.SetBounds(10, 20, 300, 200);
    EXPECT_EQ(seenW, 300);
    EXPECT_EQ(seenH, 200);
    EXPECT_EQ(oldW, 100);  // the handler runs before the new bounds are taken
    EXPECT_EQ(box.Width(), 300);
    EXPECT_EQ(box.Height(), 77);
    EXPECT_EQ(box.Left(), 10);
}

TEST(ControlBounds, RefusedResizeKeepsSizeButMoves) {
    Counting<TScrollBox> box("ScrollBox1");
    box.SetBounds(0, 0, 100, 50);
    const int before = box.boundsChanges;
    int calls = 0;
    box.OnCanResize = [&](int&, int&, bool& resize) {
        ++calls;
        resize = false;
    };
    // The position is the same and the new size is refused, so nothing is left to change and the
    // hook stays silent.
    box.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box.Width(), 100);
    EXPECT_EQ(box.Height(), 50);
    EXPECT_EQ(box.boundsChanges, before);

    // Here the move goes through with the old size, and counts as a single change.
    box.SetBounds(5, 6, 300, 200);
    EXPECT_EQ(box.Left(), 5);
    EXPECT_EQ(box.Top(), 6);
    EXPECT_EQ(box.Width(), 100);
    EXPECT_EQ(box.boundsChanges, before + 1);
}

TEST(ControlState, StateChangedOnlyOnChange) {
    Counting<TLabel> label("Label1");
    Counting<TEdit> edit("Edit1");
    Counting<TButton> button("BitBtn1");
    Counting<TGroupBox> group("GroupBox1");
    Counting<TComboBox> combo("ComboBox1");
    // Holds the count as a function because it is read again after every change. The lambdas refer
    // to the controls above, which must outlive the table.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<int()> count;
    } cases[] = {
        {"visible", [&] { label.SetVisible(false); }, [&] { return label.stateChanges; }},
        {"enabled", [&] { edit.SetEnabled(false); }, [&] { return edit.stateChanges; }},
        {"label caption", [&] { label.SetCaption("深度"); }, [&] { return label.stateChanges; }},
        {"edit text", [&] { edit.SetText("12.5"); }, [&] { return edit.stateChanges; }},
        {"button caption", [&] { button.SetCaption("OK"); }, [&] { return button.stateChanges; }},
        {"group caption", [&] { group.SetCaption("模式"); }, [&] { return group.stateChanges; }},
        {"combo text", [&] { combo.SetText("S11"); }, [&] { return combo.stateChanges; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each row: the label serves two rows, so its count is already above zero
        // at the second.
        const int before = c.count();
        c.change();
        EXPECT_EQ(c.count(), before + 1);
        c.change();  // the same value again
        EXPECT_EQ(c.count(), before + 1);
    }
}

TEST(ControlState, TypedTextIsTakenWithoutEcho) {
    Counting<TEdit> edit("Edit1");
    // This is the path for text that came from the user. Calling StateChanged would send the same
    // text back to where it was typed.
    edit.UserEdited("3");
    EXPECT_EQ(edit.Text(), "3");
    EXPECT_EQ(edit.stateChanges, 0);
}

TEST(RadioButton, CheckingOneUnchecksTheRestOfItsGroup) {
    TRadioButton a("RadioButton1"), b("RadioButton2"), c("RadioButton3"), other("RadioButton4");
    std::vector<TRadioButton*> group{&a, &b, &c};
    std::vector<TRadioButton*> otherGroup{&other};
    // Group points to a list that includes the button itself. Sharing one list is what lets b find
    // and uncheck a; the list is owned by the test and must stay alive while the buttons use it.
    a.Group = b.Group = c.Group = &group;
    other.Group = &otherGroup;
    other.SetChecked(true);

    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(c.Checked());
    EXPECT_TRUE(other.Checked());

    // The group is left with no button checked, which is an allowed state.
    b.SetChecked(false);  // unchecking touches nobody else
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(b.Checked());
}

TEST(RadioButton, OnClickRunsWhenItBecomesChecked) {
    TRadioButton a("RadioButton1"), b("RadioButton2");
    std::vector<TRadioButton*> group{&a, &b};
    a.Group = b.Group = &group;
    std::vector<std::string> clicks;
    a.OnClick = [&] { clicks.push_back("a"); };
    b.OnClick = [&] { clicks.push_back("b"); };

    a.SetChecked(true);   // from code, as the original
    a.UserClicked();      // already checked: no change, no click
    b.UserClicked();      // checks b, unchecks a silently
    b.SetChecked(false);  // unchecking never clicks
    // One entry per button that became checked: a through SetChecked, b through UserClicked. The
    // repeated click on a, the unchecking of a by b and the final unchecking of b add none.
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(a.Checked());
}

TEST(ComboBox, ItemsAndText) {
    Counting<TComboBox> combo("ComboBox1");
    combo.AddItem("S11");
    combo.AddItem("S12");
    combo.SetText("S12");
    EXPECT_EQ(combo.Items(), (std::vector<std::string>{"S11", "S12"}));
    const int before = combo.stateChanges;
    // Clearing removes the choices but leaves the text S12, although no item matches it any more.
    // Clearing an empty list is no change.
    combo.ClearItems();
    EXPECT_TRUE(combo.Items().empty());
    EXPECT_EQ(combo.Text(), "S12");
    EXPECT_EQ(combo.stateChanges, before + 1);
    combo.ClearItems();
    EXPECT_EQ(combo.stateChanges, before + 1);
}

// Counting also overrides BoundsChanged, which compiles just for a base that has that hook; this
// counter needs StateChanged alone.
class CountingMenuItem : public TMenuItem {
public:
    using TMenuItem::TMenuItem;
    int changes = 0;

protected:
    void StateChanged() override { ++changes; }
};

TEST(MenuItem, StateAndClick) {
    CountingMenuItem item("LA3", "打开老井LA文件（自动）");
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    item.SetVisible(false);
    item.SetVisible(false);
    item.SetEnabled(false);
    item.SetCaption("x");
    // Four setter calls make three changes, as the second SetVisible(false) repeats the first.
    EXPECT_EQ(item.changes, 3);
    EXPECT_FALSE(item.Visible());
    item.Click();  // hidden and disabled, still callable by code
    EXPECT_EQ(clicks, 1);

    TMenuItem bare("N1", "文件");
    bare.Click();  // no handler: nothing
}

TEST(Font, SizeFromHeightRoundsHalfAwayFromZero) {
    // The sizes follow -Height * 72 / 96. Height -14 gives 10.5 and becomes 11, 14 gives -10.5 and
    // becomes -11, and -13 gives 9.75 and becomes 10; truncation would return 10, -10 and 9.
    const struct {
        int height;
        int size;
    } cases[] = {
        {-16, 12}, {-13, 10}, {-14, 11}, {-6, 5}, {-2, 2}, {-60, 45}, {14, -11}, {0, 0},
    };
    for (const auto& c : cases) {
        TFont font;
        font.Height = c.height;
        EXPECT_EQ(font.Size(), c.size) << "height " << c.height;
    }
}

TEST(Font, HeightFromSize) {
    // The inverse, -Size * 96 / 72, rounded to whole pixels: size 8 gives -10.67 and so -11, size
    // 10 gives -13.33 and so -13. Reading -11 back gives 8.25, which rounds to 8 again.
    const struct {
        int size;
        int height;
    } cases[] = {
        {8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {45, -60}, {-9, 12},
    };
    for (const auto& c : cases) {
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height, c.height) << "size " << c.size;
    }
}

}  // namespace
