/*
 * Checks the input controls of the kit one widget at a time by driving real Qt mouse and key
 * events and reading back the public state. Each test builds its own widget, shows it so that
 * events reach it, and uses QSignalSpy to count signals alongside the values. The rating tests
 * separate user edits, which raise Edited, from values set in code, which raise only
 * RatingChanged. The number edit, slider and selector tests check that out-of-range or impossible
 * values are clamped or ignored. The radio test checks that exclusivity is decided by the shared
 * parent widget.
 */
#include "uikit/FXEdit.h"
#include "uikit/FXNumberEdit.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXRadioButton.h"
#include "uikit/FXRatingControl.h"
#include "uikit/FXSelector.h"
#include "uikit/FXSlider.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace quillet {
namespace {

TEST(ControlRating, SnapsToHalfStepsInsideTheScale) {
    const struct {
        double in;
        double out;
    } cases[] = {{7.3, 7.5},
                 {7.2, 7.0},
                 {0.24, 0.0},
                 {0.25, 0.5},
                 {-3, 0},
                 {10, 10},
                 {99, 10},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 10},
                 {-std::numeric_limits<double>::infinity(), 0}};
    // The streamed input value names the failing case, because all rows share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(FXRatingControl::SnapRating(c.in, 10), c.out) << c.in;
}

TEST(ControlRating, ClicksChooseHalfStarsAndTheSameValueClears) {
    FXRatingControl rating;
    rating.resize(rating.sizeHint());
    rating.show();
    // Stars are laid out StarSize() apart plus a 2-pixel gap, so star k (counting from 0) starts
    // at k * step.
    const int step = rating.StarSize() + 2;
    QSignalSpy edited(&rating, &FXRatingControl::Edited);
    QSignalSpy changed(&rating, &FXRatingControl::RatingChanged);

    // The point x = 7 * step + 2 lies in the left half of the eighth star, which gives 7.5.
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(7 * step + 2, rating.height() / 2));
    EXPECT_EQ(rating.Rating(), 7.5);
    // The point x = 3 * step - 4 lies near the right edge of the third star, which gives a whole
    // 3.0.
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(2 * step + step - 4, 5));
    EXPECT_EQ(rating.Rating(), 3.0);
    // The value already set clears the rating.
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(2 * step + step - 4, 5));
    EXPECT_EQ(rating.Rating(), 0.0);
    // All three clicks count as edits, including the one that cleared the rating.
    EXPECT_EQ(edited.count(), 3);

    // With clearing off, a repeated click on the current value keeps it instead of resetting it to
    // zero.
    rating.SetClearable(false);
    // The point x = 2 lies in the left half of the first star, which gives 0.5.
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(rating.Rating(), 0.5);
    QTest::keyClick(&rating, Qt::Key_Delete);
    EXPECT_EQ(rating.Rating(), 0.5) << "not clearable";

    rating.SetClearable(true);
    // Right steps by a half star, so 0.5 becomes 1.0.
    QTest::keyClick(&rating, Qt::Key_Right);
    EXPECT_EQ(rating.Rating(), 1.0);
    QTest::keyClick(&rating, Qt::Key_Backspace);
    EXPECT_EQ(rating.Rating(), 0.0);

    // Setting from code reports the change but is not an edit.
    const int editsBefore = int(edited.count());
    const int changesBefore = int(changed.count());
    // A value set in code is snapped the same way as a click, so 4.2 becomes 4.0.
    rating.SetRating(4.2);
    EXPECT_EQ(rating.Rating(), 4.0);
    EXPECT_EQ(edited.count(), editsBefore);
    EXPECT_EQ(changed.count(), changesBefore + 1);

    rating.SetReadOnly(true);
    // A read-only control ignores the click.
    QTest::mouseClick(&rating, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(rating.Rating(), 4.0);
    // Shrinking the scale clamps the current value, so 4.0 becomes 3.0, and this happens even
    // while the control is read-only.
    rating.SetStarCount(3);
    EXPECT_EQ(rating.Rating(), 3.0) << "a smaller scale keeps the rating inside it";
}

// The filter applies to existing text, typed keys, setText and paste alike, keeping only the
// digits.
TEST(ControlEdit, DigitsOnlyDropsOtherCharactersFromEveryInput) {
    FXEdit edit;
    edit.setText(QStringLiteral("ab12"));
    edit.SetNumbersOnly(true);
    EXPECT_EQ(edit.text(), QStringLiteral("12")) << "switching on filters what is there";
    edit.show();
    edit.setFocus();
    edit.clear();
    // Letters, the space and the minus sign are all dropped, so "1a2 -3" leaves "123".
    QTest::keyClicks(&edit, QStringLiteral("1a2 -3"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    edit.setText(QStringLiteral("x4y5"));
    EXPECT_EQ(edit.text(), QStringLiteral("45"));
    QApplication::clipboard()->setText(QStringLiteral("9-9"));
    // end(false) moves the cursor to the end without selecting, so the paste appends "99" filtered
    // from "9-9" rather than replacing the text.
    edit.end(false);
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("4599"));

    // Turning the filter off accepts any text again, but it does not bring back characters that
    // were removed earlier.
    edit.SetNumbersOnly(false);
    edit.setText(QStringLiteral("free text"));
    EXPECT_EQ(edit.text(), QStringLiteral("free text"));
    edit.SetTextHint(QStringLiteral("[leave empty to delete]"));
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("[leave empty to delete]"));
}

// The right-click menu must be the kit's own popup menu, created as a child of the edit, and it
// must carry the standard edit commands.
TEST(ControlEdit, ContextMenuIsTheKitsMenuWithTheFieldsCommands) {
    FXEdit edit;
    edit.setText(QStringLiteral("Dune"));
    edit.resize(200, 32);
    edit.show();
    // The test sends the event directly, so no real mouse is needed, and it uses the global
    // position that the menu is placed at.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    auto* menu = edit.findChild<FXPopupMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The menu takes its animation from the shared theme manager rather than from a per-widget
    // setting.
    EXPECT_EQ(menu->AnimationType(), ThemeManager().SystemMenuAnimation());
    bool hasSelectAll = false;
    for (QAction* action : menu->actions())
        hasSelectAll = hasSelectAll || action->text().contains(QLatin1String("Select All"));
    EXPECT_TRUE(hasSelectAll);
    menu->close();
    // The popup may be destroyed only after further event processing, so the test polls for up to
    // one second until the child is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.findChild<FXPopupMenu*>() == nullptr; }, 1000))
        << "the menu is freed when it closes";
}

// The value is always clamped to the range, both when set in code and when typed. Leaving the
// field rewrites the text to the clamped value.
TEST(ControlNumberEdit, KeepsTheValueInsideItsLimits) {
    FXNumberEdit year;
    // The range 0..65535 forbids negatives, which is why the minus sign is refused below.
    year.SetRange(0, 65535);
    QSignalSpy changed(&year, &FXNumberEdit::ValueChanged);

    year.SetValue(70000);
    EXPECT_EQ(year.text(), QStringLiteral("65535"));
    year.SetValue(-4);
    EXPECT_EQ(year.Value(), 0);

    // Each row gives the text typed, the value it must read as at once, and the text shown after
    // editing ends.
    const struct {
        const char* typed;
        qint64 value;
        const char* shownAfterLeaving;
    } cases[] = {
        {"1995", 1995, "1995"},
        {"99999", 65535, "65535"},
        {"-5", 5, "5"}, // no minus sign without negative numbers
        {"", 0, "0"},
        {"12x3", 123, "123"},
        {"999999999999999999999999", 65535, "65535"}, // beyond the integer type
    };
    for (const auto& c : cases) {
        year.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(year.Value(), c.value) << c.typed;
        // Raising editingFinished stands in for the user leaving the field, which normalises the
        // text. For example, "" is shown as "0" and "99999" is shown as "65535".
        Q_EMIT year.editingFinished();
        EXPECT_EQ(year.text(), QString::fromLatin1(c.shownAfterLeaving)) << c.typed;
    }

    year.SetValue(65534);
    year.show();
    year.setFocus();
    // Starting from 65534, the first Up reaches 65535 and the second is held at the limit.
    QTest::keyClick(&year, Qt::Key_Up);
    QTest::keyClick(&year, Qt::Key_Up);
    EXPECT_EQ(year.Value(), 65535) << "stepping stops at the limit";
    QTest::keyClick(&year, Qt::Key_Down);
    EXPECT_EQ(year.Value(), 65534);

    FXNumberEdit signedEdit;
    // Reversed bounds are swapped rather than rejected, so the range becomes -10..10.
    signedEdit.SetRange(10, -10); // given the wrong way round
    EXPECT_EQ(signedEdit.MinValue(), -10);
    signedEdit.setText(QStringLiteral("-7"));
    EXPECT_EQ(signedEdit.Value(), -7);
    // A lone minus sign reads as 0.
    signedEdit.setText(QStringLiteral("-"));
    EXPECT_EQ(signedEdit.Value(), 0);
    // A minus sign is accepted only at the start, so the trailing one is stripped from the text.
    signedEdit.setText(QStringLiteral("5-"));
    EXPECT_EQ(signedEdit.text(), QStringLiteral("5"));

    // Each distinct value is reported once.
    changed.clear();
    year.SetValue(2000);
    year.SetValue(2000);
    year.setText(QStringLiteral("02000"));
    EXPECT_EQ(changed.count(), 1);
}

// The slider value follows the pointer only while the button is held, and it is clamped to the
// range both when set and when the range changes.
TEST(ControlSlider, ValueFollowsThePointerAndStaysInRange) {
    FXSlider slider;
    slider.setRange(25, 200);
    slider.resize(220, 32);
    slider.show();
    // 300 lies outside 25..200 and is clamped to 200.
    slider.setValue(300);
    EXPECT_EQ(slider.value(), 200);

    // A press at the left edge jumps straight to the minimum instead of paging toward it.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(0, 16));
    EXPECT_EQ(slider.value(), 25);
    QTest::mouseMove(&slider, QPoint(110, 16));
    // x = 110 is about half of the 220-pixel width, so the value is about 25 + 175 / 2, which is
    // roughly 112 within one step.
    EXPECT_NEAR(slider.value(), 112, 1);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(110, 16));
    EXPECT_FALSE(slider.isSliderDown());
    // The last pixel, x = 219, maps to the maximum.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(219, 16));
    EXPECT_EQ(slider.value(), 200);
    // Moving without a press does nothing.
    QTest::mouseMove(&slider, QPoint(20, 16));
    EXPECT_EQ(slider.value(), 200);

    QSignalSpy doubleClicked(&slider, &FXSlider::DoubleClicked);
    QTest::mouseDClick(&slider, Qt::LeftButton, {}, QPoint(110, 16));
    EXPECT_EQ(doubleClicked.count(), 1);
    // ResetHover clears the hover state without any leave event being sent.
    slider.ResetHover();
    EXPECT_FALSE(slider.Hovered());

    // Narrowing the range to 50..100 clamps the current 200 down to 100.
    slider.setRange(50, 100);
    EXPECT_EQ(slider.value(), 100);
    // Left steps down by one.
    QTest::keyClick(&slider, Qt::Key_Left);
    EXPECT_EQ(slider.value(), 99);
}

// The selector holds one selected index or -1, and it ignores indices outside the items without
// raising Changed.
TEST(ControlSelector, ChoosesOneSegmentAndIgnoresImpossibleIndices) {
    FXSelector selector;
    selector.SetItems({QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    // With three items across 400 pixels, each segment is about 133 wide. So x = 30, 200 and 350
    // fall in segments 0, 1 and 2.
    selector.resize(400, 36);
    selector.show();
    QSignalSpy changed(&selector, &FXSelector::Changed);
    EXPECT_EQ(selector.SelectedItem(), -1);

    selector.SetSelectedItem(3);
    selector.SetSelectedItem(-2);
    EXPECT_EQ(selector.SelectedItem(), -1);
    EXPECT_EQ(changed.count(), 0);

    // A click at x = 350 selects the third segment.
    QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(350, 18));
    EXPECT_EQ(selector.SelectedItem(), 2);
    QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(350, 18));
    ASSERT_EQ(changed.count(), 1) << "choosing the chosen segment again changes nothing";
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);

    // A press on one segment released over another chooses nothing.
    QTest::mousePress(&selector, Qt::LeftButton, {}, QPoint(30, 18));
    QTest::mouseRelease(&selector, Qt::LeftButton, {}, QPoint(200, 18));
    EXPECT_EQ(selector.SelectedItem(), 2);

    // Left moves from 2 to 1, and Home jumps to the first segment.
    QTest::keyClick(&selector, Qt::Key_Left);
    EXPECT_EQ(selector.SelectedItem(), 1);
    QTest::keyClick(&selector, Qt::Key_Home);
    EXPECT_EQ(selector.SelectedItem(), 0);

    selector.SetSelectedItem(2);
    // Replacing the items keeps the index only when it still exists. Index 2 is dropped for two
    // items, and index 1 survives three.
    selector.SetItems({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(selector.SelectedItem(), -1) << "a selection the new items lack is dropped";
    selector.SetSelectedItem(1);
    selector.SetItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    EXPECT_EQ(selector.SelectedItem(), 1);
}

// Exclusivity is per parent widget: checking one radio unchecks its siblings only, and clicking a
// checked radio does not uncheck it.
TEST(ControlRadio, OneCheckedPerParentAndCheckedStaysChecked) {
    QWidget group;
    auto* a = new FXRadioButton(QStringLiteral("A"), &group);
    auto* b = new FXRadioButton(QStringLiteral("B"), &group);
    auto* c = new FXRadioButton(QStringLiteral("C"), &group);
    QWidget other;
    auto* elsewhere = new FXRadioButton(QStringLiteral("Other"), &other);
    for (FXRadioButton* r : {a, b, c, elsewhere})
        r->resize(r->sizeHint());
    // Offsetting the radios keeps each one at its own place, so a click lands on only that radio.
    b->move(0, 40);
    c->move(0, 80);
    group.show();
    other.show();
    elsewhere->setChecked(true);

    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(a->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->isChecked()) << "clicking the checked radio keeps it";
    // Checking from code enforces exclusivity just as a click does.
    c->setChecked(true);
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(elsewhere->isChecked()) << "radios of another parent are independent";
}

} // namespace
} // namespace quillet
