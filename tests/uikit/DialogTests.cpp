/*
 * Tests the sizing rules and the behaviour of the modal dialogs. ComputeDialogSize is tested in
 * isolation with synthetic measures, where StreamText fakes a text whose height depends only on
 * the width. The modal tests queue steps on FXModalScript; each step receives the next form shown,
 * inspects it and answers it, and the call that showed the dialog then returns its result. Shown
 * and Unanswered count how many forms appeared and how many steps were left unused. The helpers
 * cast the form to FXDialogWindow to read its Buttons, whose order is the order in which the
 * dialog created them.
 */
#include "FormTestSupport.h"
#include "common/Exception.h"
#include "uikit/FXApplication.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogs.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXTitleBarPanel.h"
#include "uikit/QuickDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <cmath>

namespace quillet {
namespace {

using test::KitFixture;

// The cast is unchecked, so it may only be used on forms that really are dialog windows.
FXDialogWindow& AsDialog(FXCustomForm& w) {
    return static_cast<FXDialogWindow&>(w);
}

QStringList Captions(FXCustomForm& w) {
    QStringList result;
    for (FXButton* b : AsDialog(w).Buttons)
        result << b->text();
    return result;
}

// The caption must match exactly. On a miss, a non-fatal failure is recorded and null is returned,
// so callers that dereference the result must be used only where the button is known to exist.
FXButton* ButtonNamed(FXCustomForm& w, const QString& caption) {
    for (FXButton* b : AsDialog(w).Buttons)
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// A text that wraps like an unbreakable stream of fixed-width characters.
FXDialogMeasure StreamText(int buttonRow, int textWidth, int lineHeight) {
    // The text height is ceil(textWidth / w) lines times lineHeight. For example, 2000 pixels at
    // width 400 make 5 lines, which is 100 pixels. The button strip is fixed at 55.
    FXDialogMeasure m;
    m.ButtonRowWidth = buttonRow;
    m.HasText = true;
    m.TextHeightAt = [=](int w) { return int(std::ceil(double(textWidth) / w)) * lineHeight; };
    m.StripHeight = 55;
    return m;
}

TEST(DialogSizing, GrowthMinimumAndLimit) {
    // One "OK" button: 130 wide; a short text needs no growth and the minimum width holds.
    FXDialogMeasure shortText = StreamText(130, 60, 20);
    // A 60-pixel text fits on one line at the 400-pixel minimum.
    EXPECT_EQ(ComputeDialogSize(shortText).ContentWidth, 400);

    // Two buttons (250 wide) and a 2000-pixel line: grows 250, 300, 350, 400 and stops once the
    // wrapped text (5 lines of 20) is no taller than a third of the width.
    const FXDialogSize s = ComputeDialogSize(StreamText(250, 2000, 20));
    EXPECT_EQ(s.MeasureWidth, 400);
    EXPECT_EQ(s.TextHeight, 100);
    EXPECT_EQ(s.ContentWidth, 400);

    // A text that stays too tall grows to exactly 1000, never past it, even from a start
    // that is not a multiple of 50.
    const FXDialogSize tall = ComputeDialogSize(StreamText(370, 200000, 20));
    EXPECT_EQ(tall.MeasureWidth, 1000);
    EXPECT_EQ(tall.ContentWidth, 1000);

    // Every measured width is the start plus whole steps of 50, or the 1000 limit.
    std::vector<int> widths;
    FXDialogMeasure probe = StreamText(370, 200000, 20);
    // The probe records every width it is asked about. It always answers with a height too tall
    // for any width, so the growth runs all the way to the limit.
    probe.TextHeightAt = [&](int w) {
        widths.push_back(w);
        return 100000;
    };
    ComputeDialogSize(probe);
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_TRUE(widths[i] == widths[i - 1] + 50 || widths[i] == 1000) << widths[i];

    // A wide title sets the start width, at most 1000.
    FXDialogMeasure titled = StreamText(130, 10, 20);
    titled.HasTitle = true;
    titled.TitleWidth = 720;
    titled.TitleHeight = 25;
    // The 10-pixel text needs no growth, so the title's 720 alone sets the width.
    EXPECT_EQ(ComputeDialogSize(titled).ContentWidth, 720);
    titled.TitleWidth = 1600;
    EXPECT_EQ(ComputeDialogSize(titled).ContentWidth, 1000);

    // Height: title + 8, text, 25, 60 for an input box, and the button strip.
    titled.InputBox = true;
    // The 10-pixel text is one line of 20, so the sum is 193.
    EXPECT_EQ(ComputeDialogSize(titled).ContentHeight, 25 + 8 + 20 + 25 + 60 + 55);
    // A default measure has no title, no text and no buttons, so only the fixed 25 and the minimum
    // width are left.
    FXDialogMeasure empty;
    EXPECT_EQ(ComputeDialogSize(empty).ContentHeight, 25);
    EXPECT_EQ(ComputeDialogSize(empty).ContentWidth, 400);
}

// KitFixture comes from FormTestSupport, and this empty subclass only gives the modal tests their
// own name.
class DialogTest : public KitFixture {};

TEST_F(DialogTest, ShortMessageHasTheMinimumWidthAndEnterAnswers) {
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        EXPECT_EQ(Captions(w), QStringList{QStringLiteral("OK")});
        // A lone OK is the accent button.
        EXPECT_EQ(AsDialog(w).Buttons[0]->Kind(), FXButtonKind::Accent);
        // 400 content + 20 padding each side + the one-pixel frame.
        EXPECT_EQ(w.width(), 400 + 40 + 2);
        EXPECT_FALSE(w.TitleBar()->Button(FXCaptionButton::Close)->isVisible());
        // In a message, Enter answers and closes the dialog while the step is still running.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    QuickMessage(QStringLiteral("Saved."));
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(script.Unanswered(), 0);
}

TEST_F(DialogTest, LongQuestionGrowsInStepsUpToTheLimit) {
    // The dialog's text font is taken from a default FXHeaderedDialog, so the re-measurement below
    // uses the same font the dialog lays out with.
    const QFont textFont = FXHeaderedDialog().FTextFont;
    for (int words : {30, 300}) {
        // Many words on one line, thousands of pixels wide.
        const QString text = QStringLiteral("catalogue ").repeated(words);
        FXModalScript script;
        int width = 0;
        script.Then([&](FXCustomForm& w) {
            width = w.width();
            w.close();
        });
        QuickQuestion(QStringLiteral("Question"), text);
        // The content width is the window width minus 42: 20 pixels of padding on each side and
        // one pixel of frame on each side.
        const int content = width - 42;
        // Two buttons make a 250-pixel row: the width is 250 + k * 50, at least 400, at most 1000.
        EXPECT_TRUE(content == 1000 || (content >= 400 && (content - 250) % 50 == 0)) << content;
        // The 2^20 height leaves the wrap unconstrained vertically, so the rectangle's height is
        // the full wrapped text height at the content width.
        const int height = QFontMetrics(textFont)
                               .boundingRect(QRect(0, 0, content, 1 << 20), Qt::TextWordWrap, text)
                               .height();
        EXPECT_TRUE(content == 1000 || height <= content / 3) << content << " " << height;
        if (words == 300) {
            // 300 words can never get short enough, so the width always reaches the cap.
            EXPECT_EQ(content, 1000);
        }
    }
}

// The flags are given in the order Cancel, No, Yes, but the buttons always come out as Yes, No,
// Cancel, with the first one rightmost.
TEST_F(DialogTest, QuestionButtonsStandInStandardOrderFromTheRight) {
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        EXPECT_EQ(Captions(w), (QStringList{QStringLiteral("Yes"), QStringLiteral("No"),
                                            QStringLiteral("Cancel")}));
        auto& b = AsDialog(w).Buttons;
        EXPECT_GT(b[0]->x(), b[1]->x());
        EXPECT_GT(b[1]->x(), b[2]->x());
        // Neighbours are one 110-pixel button plus a 10-pixel gap apart.
        EXPECT_EQ(b[0]->x() - b[1]->x(), 110 + 10);
        EXPECT_EQ(b[0]->width(), 110);
        EXPECT_EQ(b[0]->height(), 35);
        EXPECT_EQ(b[0]->Kind(), FXButtonKind::Accent);
        EXPECT_NE(b[1]->Kind(), FXButtonKind::Accent);
        EXPECT_NE(b[2]->Kind(), FXButtonKind::Accent);
        // The rightmost button ends at the content's right edge.
        EXPECT_EQ(b[0]->geometry().right() + 1, w.width() - 1 - 20);
        b[2]->click();
    });
    EXPECT_EQ(
        QuickQuestion(QStringLiteral("Save?"), QStringLiteral("Save the changes?"),
                      FXStandardButton::Cancel | FXStandardButton::No | FXStandardButton::Yes),
        mrCancel);
}

// Each case pairs a button set and the caption to click with the integer that QuickQuestion must
// return. An empty caption means the window is closed instead, which gives 0.
TEST_F(DialogTest, AnswersOfAQuestion) {
    struct Case {
        FXStandardButtons set;
        QString press; // empty: keys only, then closed
        int answer;
    };
    const Case cases[] = {
        {FXStandardButton::Yes | FXStandardButton::No, QStringLiteral("Yes"), 6},
        {FXStandardButton::Yes | FXStandardButton::No, QStringLiteral("No"), 7},
        {FXStandardButton::Yes | FXStandardButton::No, QString(), 0},
        {int(FXStandardButton::OK) | int(FXStandardButton::Cancel), QStringLiteral("Ok"), 1},
        {int(FXStandardButton::OK) | int(FXStandardButton::Cancel), QStringLiteral("Cancel"), 2},
        {int(FXStandardButton::Abort) | int(FXStandardButton::Retry) |
             int(FXStandardButton::Ignore),
         QStringLiteral("Ignore"), 5},
        {int(FXStandardButton::YesToAll) | int(FXStandardButton::NoToAll),
         QStringLiteral("No to All"), 13},
        {int(FXStandardButton::Help) | int(FXStandardButton::Close), QStringLiteral("Help"), 9},
    };
    for (const Case& c : cases) {
        FXModalScript script;
        script.Then([&](FXCustomForm& w) {
            // Neither Enter nor Esc answers a question.
            QTest::keyClick(&w, Qt::Key_Return);
            QTest::keyClick(&w, Qt::Key_Escape);
            // A question has no default or cancel key, so the window must still be open after both
            // keys.
            ASSERT_TRUE(w.isVisible());
            if (c.press.isEmpty())
                w.close(); // closed without a button, like the system close keystroke
            else if (FXButton* b = ButtonNamed(w, c.press))
                QTest::mouseClick(b, Qt::LeftButton);
        });
        // The caption is streamed so that a failing row can be identified.
        EXPECT_EQ(QuickQuestion(QStringLiteral("Q"), QStringLiteral("Text"), c.set), c.answer)
            << c.press.toStdString();
        EXPECT_EQ(script.Unanswered(), 0);
    }
}

// Space on a focused button clicks it, and the question returns that button's result.
TEST_F(DialogTest, KeyboardFocusOnAButtonAnswersWithSpace) {
    FXModalScript script;
    script.Then([](FXCustomForm& w) {
        FXButton* no = ButtonNamed(w, QStringLiteral("No"));
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Space);
    });
    EXPECT_EQ(QuickQuestion(QStringLiteral("Q"), QStringLiteral("T")), mrNo);
}

// The value is passed by reference and is written only when the input is accepted with Return.
// Cancel, Escape and closing all return false and leave the starting text in place.
TEST_F(DialogTest, QuickInputKeepsTheValueUnlessOkIsPressed) {
    struct Case {
        QString start;
        QString typed; // replaces the selected text
        int key;       // Qt::Key_Return, Qt::Key_Escape, or 0 for the Cancel button, -1 close
        bool result;
        QString end;
    };
    // The last case shows that accepting an empty text is allowed and does overwrite the value.
    const Case cases[] = {
        {QString(), QString(), 0, false, QString()},
        {QStringLiteral("old"), QStringLiteral("new"), 0, false, QStringLiteral("old")},
        {QStringLiteral("old"), QStringLiteral("new"), Qt::Key_Escape, false,
         QStringLiteral("old")},
        {QStringLiteral("old"), QStringLiteral("new"), -1, false, QStringLiteral("old")},
        {QStringLiteral("old"), QStringLiteral("new"), Qt::Key_Return, true, QStringLiteral("new")},
        {QStringLiteral("old"), QString(), Qt::Key_Return, true, QString()},
    };
    for (const Case& c : cases) {
        FXModalScript script;
        script.Then([&](FXCustomForm& w) {
            auto* edit = w.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), c.start);
            // The edit opens with its whole text selected, so typing replaces it.
            EXPECT_EQ(edit->selectedText(), c.start) << "starts all selected";
            edit->setText(c.typed);
            if (c.key == 0)
                ButtonNamed(w, QStringLiteral("Cancel"))->click();
            else if (c.key == -1)
                w.close();
            else
                QTest::keyClick(edit, Qt::Key(c.key));
        });
        QString value = c.start;
        EXPECT_EQ(QuickInput(QStringLiteral("Name"), QStringLiteral("Enter a name"), value),
                  c.result);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(script.Unanswered(), 0);
    }
}

// The input box options are set as fields before Execute. Numbers only filters typing and paste,
// no-cancel removes Cancel and makes Escape do nothing, and the hint becomes the placeholder.
TEST_F(DialogTest, InputBoxOptions) {
    FXInputBox box;
    box.FNumbersOnly = true;
    box.FCanCancel = false;
    box.FTextHint = QStringLiteral("Year");
    // With select-all off, the starting "19" is kept, so typed digits are added to it rather than
    // replacing it.
    box.FSelectAll = false;
    box.FValue = QStringLiteral("19");
    FXModalScript script;
    script.Then([&](FXCustomForm& w) {
        EXPECT_EQ(Captions(w), QStringList{QStringLiteral("OK")});
        QLineEdit* edit = box.Edit();
        EXPECT_EQ(edit->placeholderText(), QStringLiteral("Year"));
        EXPECT_FALSE(edit->hasSelectedText());
        // The letter is dropped, so "19" plus "9a7" gives "1997".
        QTest::keyClicks(edit, QStringLiteral("9a7"));
        EXPECT_EQ(edit->text(), QStringLiteral("1997"));
        // A pasted number keeps its digits instead of being refused as a whole.
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("2,001 AD"));
        // The selected text is replaced by only the digits of "2,001 AD", giving "2001".
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("2001"));
        QTest::keyClick(&w, Qt::Key_Escape); // no cancel button: nothing happens
        EXPECT_TRUE(w.isVisible());
        ButtonNamed(w, QStringLiteral("OK"))->click();
    });
    // Execute returns true for OK and writes the edited text back into FValue.
    EXPECT_TRUE(box.Execute());
    EXPECT_EQ(box.FValue, QStringLiteral("2001"));
}

// For each alignment the test checks where the button row sits, that buttons are 110 wide or wider
// with dynamic sizing, and that the gap between neighbours is always 10.
TEST_F(DialogTest, ButtonAlignmentsAndDynamicSizing) {
    for (auto alignment :
         {FXButtonAlignment::Beginning, FXButtonAlignment::Center, FXButtonAlignment::Ending}) {
        FXIconDialog dialog;
        dialog.FKind = FXDialogKind::None;
        dialog.FText = QStringLiteral("Text");
        dialog.FButtonAlignment = alignment;
        dialog.FButtonDynamicSizing = true;
        dialog.AddButton(QStringLiteral("A"));
        dialog.AddButton(QStringLiteral("A very long caption for a button"),
                         QString(QChar(0xE8C8)));
        FXModalScript script;
        script.Then([&](FXCustomForm& w) {
            auto& b = AsDialog(w).Buttons;
            EXPECT_EQ(b[0]->width(), 110) << "at least 110";
            EXPECT_GT(b[1]->width(), 110);
            const int left = std::min(b[0]->x(), b[1]->x());
            const int right = std::max(b[0]->geometry().right(), b[1]->geometry().right()) + 1;
            switch (alignment) {
            case FXButtonAlignment::Beginning:
                EXPECT_LT(b[0]->x(), b[1]->x());
                // At the beginning, the buttons run left to right in the order they were added,
                // starting after the frame and padding: 1 + 20.
                EXPECT_EQ(left, 1 + 20);
                break;
            case FXButtonAlignment::Center:
                EXPECT_GT(b[0]->x(), b[1]->x());
                // Centred means that left + right is within 2 pixels of the window width, and here
                // the first button is on the right.
                EXPECT_LE(std::abs((left + right) - w.width()), 2);
                break;
            case FXButtonAlignment::Ending:
                EXPECT_GT(b[0]->x(), b[1]->x());
                EXPECT_EQ(right, w.width() - 1 - 20);
                break;
            }
            // The gap is the distance between the two left edges minus the width of whichever
            // button is on the left.
            EXPECT_EQ(std::abs(b[0]->x() - b[1]->x()) -
                          (b[0]->x() > b[1]->x() ? b[1]->width() : b[0]->width()),
                      10);
            b[1]->click();
        });
        // Execute returns the index of the clicked button and also stores it in FClickedButton.
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_EQ(dialog.FClickedButton, 1);
    }
}

// The dialog takes the active window, not the main form, as its parent. It centres on that window
// and dims only that window while it is open.
TEST_F(DialogTest, DialogStandsOverTheActiveEditorAndDimsIt) {
    FXForm main;
    main.setGeometry(0, 0, 1200, 900);
    main.show();
    FXDialogForm editor(&main);
    editor.setGeometry(500, 300, 600, 400);
    // Auto-centring is turned off so the editor stays at the chosen offset, which differs from the
    // main form's centre.
    editor.SetAutoCenter(false);
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_EQ(QApplication::activeWindow(), &editor);

    FXModalScript script;
    script.Then([&](FXCustomForm& w) {
        EXPECT_EQ(w.parentWidget(), &editor);
        EXPECT_EQ(w.frameGeometry().center(), editor.frameGeometry().center());
        EXPECT_LE((w.frameGeometry().center() - editor.frameGeometry().center()).manhattanLength(),
                  1);
        // SmokeEffect is on for the parent only while the dialog is showing, and it is off again
        // after the dialog returns.
        EXPECT_TRUE(editor.SmokeEffect());
        EXPECT_FALSE(main.SmokeEffect());
        w.close();
    });
    QuickMessage(QStringLiteral("Title"), QStringLiteral("Over the editor"));
    EXPECT_FALSE(editor.SmokeEffect());
}

// The shared theme manager's HaltHandler and DefaultReport hooks are replaced with counters. They
// are reset to null at the end so that later tests do not call into this test's dead locals.
TEST_F(DialogTest, ErrorReportCopyAndHalt) {
    FXThemeManager& tm = ThemeManager();
    int halts = 0;
    tm.HaltHandler = [&] { ++halts; };
    QStringList defaults;
    tm.DefaultReport = [&](const QString& m) { defaults << m; };

    // Buttons, order and Copy.
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            EXPECT_EQ(Captions(w), (QStringList{QStringLiteral("Close"), QStringLiteral("Copy"),
                                                QStringLiteral("Halt")}));
            EXPECT_EQ(AsDialog(w).Buttons[0]->Kind(), FXButtonKind::Accent);
            // Both glyphs are compared with fixed code points; the test checks only that each
            // button carries its own glyph.
            EXPECT_EQ(AsDialog(w).Buttons[1]->Glyph(), QString(QChar(0xE8C8)));
            EXPECT_EQ(AsDialog(w).Buttons[2]->Glyph(), QString(QChar(0xECE4)));
            ButtonNamed(w, QStringLiteral("Copy"))->click();
        });
        // Copy puts the message text on the clipboard as it is.
        tm.HandleException(QStringLiteral("Disk full"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Disk full"));
    }
    // Halt answered No: the program goes on. Yes: it ends.
    for (const auto& [answer, expectedHalts] :
         {std::pair{QStringLiteral("No"), 0}, std::pair{QStringLiteral("Yes"), 1}}) {
        halts = 0;
        FXModalScript script;
        // Halt opens a second Yes/No dialog, so the script needs two steps. Only Yes calls
        // HaltHandler.
        script.Then([](FXCustomForm& w) { ButtonNamed(w, QStringLiteral("Halt"))->click(); })
            .Then([&, a = answer](FXCustomForm& w) {
                EXPECT_EQ(Captions(w), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
                ButtonNamed(w, a)->click();
            });
        tm.ShowException(QStringLiteral("Broken"));
        EXPECT_EQ(halts, expectedHalts);
        EXPECT_EQ(script.Shown(), 2);
        EXPECT_EQ(script.Unanswered(), 0);
    }
    // Without Halt only two buttons.
    tm.SetExceptionDisplayHalt(false);
    {
        FXModalScript script;
        script.Then([](FXCustomForm& w) {
            EXPECT_EQ(Captions(w).size(), 2);
            w.close();
        });
        tm.ShowException(QStringLiteral("x"));
    }
    tm.SetExceptionDisplayHalt(true);

    // When the report itself fails, the default report gets the reason.
    {
        FXModalScript script;
        // Throwing from inside the step makes showing the report fail. The manager then passes a
        // fixed prefix, a carriage return and the exception's text to DefaultReport.
        script.Then([](FXCustomForm&) { throw std::runtime_error("no screen"); });
        tm.ShowException(QStringLiteral("first"));
        ASSERT_EQ(defaults.size(), 1);
        EXPECT_EQ(defaults.front(), QStringLiteral("Could not display error.\rno screen"));
    }
    // Switched off, errors go to the default report.
    tm.SetHandleApplicationExceptions(false);
    tm.HandleException(QStringLiteral("plain"));
    EXPECT_EQ(defaults.back(), QStringLiteral("plain"));
    // Errors escaping an event handler carry their message to the report, whatever their type.
    FXApplication::ReportEscapedError(
        std::make_exception_ptr(Exception(QStringLiteral("Library not saved"))));
    EXPECT_EQ(defaults.back(), QStringLiteral("Library not saved"));
    // A standard exception passes on its what() text.
    FXApplication::ReportEscapedError(std::make_exception_ptr(std::runtime_error("bad alloc")));
    EXPECT_EQ(defaults.back(), QStringLiteral("bad alloc"));
    // Anything else, such as a thrown int, gets the fixed generic message.
    FXApplication::ReportEscapedError(std::make_exception_ptr(42));
    EXPECT_EQ(defaults.back(), QStringLiteral("An unknown error occurred."));
    tm.SetHandleApplicationExceptions(true);
    tm.HaltHandler = nullptr;
    tm.DefaultReport = nullptr;
}

} // namespace
} // namespace quillet
