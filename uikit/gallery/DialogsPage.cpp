/*
 * Builds the gallery's Dialogs page: a three-column grid of buttons, each opening one kind of kit
 * dialog, and a label below that reports the last answer. A static registration object adds the
 * page with order 40, so the gallery window builds it the first time the page is shown. Buttons
 * whose dialog returns a value write it to answer_, either through Show or directly. The message,
 * error and pop-up buttons leave the label as it is. SampleDialogWindow and SamplePopup are small
 * kit forms that two of the buttons open.
 */
#include "GalleryPageRegistry.h"
#include "common/Exception.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogForm.h"
#include "uikit/FXDialogs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXPopupForm.h"
#include "uikit/QuickDialogs.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace quillet::gallery {
namespace {

using namespace Qt::StringLiterals;

// A modal window of the kit's own, to see centring, dimming and moving the parent along.
class SampleDialogWindow : public FXDialogForm {
public:
    // Opened by the "Dialog window" button as a stack object with the gallery's window as parent;
    // its Close button is the only control that sets a modal result here.
    explicit SampleDialogWindow(QWidget* parent) : FXDialogForm(parent) {
        setWindowTitle(u"Sample dialog window"_s);
        SetBackgroundColor(FXBackgroundColor::Content);
        resize(460, 260);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 12, 20, 16);
        auto* text = new FXLabel(u"Drag this window: the gallery follows it. Maximise the gallery "
                                 "first and the window snaps back over it instead."_s);
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addStretch(1);
        auto* close = new FXButton(u"Close"_s, QString());
        close->SetKind(FXButtonKind::Accent);
        // mrOk is the result this window sets; the page prints whatever ShowModal returns through
        // Show.
        connect(close, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
        layout->addWidget(close, 0, Qt::AlignRight);
    }
};

// Has no button of its own; the wording of its text describes how it is meant to go away. A new
// one is created on each click of the "Pop-up" button.
class SamplePopup : public FXPopupForm {
public:
    explicit SamplePopup(QWidget* parent) : FXPopupForm(parent) {
        SetBackgroundColor(FXBackgroundColor::Content);
        resize(260, 120);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 12, 16, 12);
        auto* text = new FXLabel(u"A light-dismiss pop-up. Click elsewhere or press Esc."_s);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
};

class DialogsPage : public QWidget {
public:
    // answer_ is created in the initialiser list so every button lambda below can use it, but it
    // is only added to the layout after the grid.
    explicit DialogsPage(QWidget* parent) : QWidget(parent), answer_(new FXLabel) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 24);
        auto* heading = new FXLabel(u"Dialogs"_s);
        heading->SetPixelSize(26, QFont::DemiBold);
        layout->addWidget(heading);
        auto* intro = new FXLabel(u"Every message, question and prompt of the programs is one of "
                                  "these. The answer of the last dialog shows below."_s);
        intro->setWordWrap(true);
        layout->addWidget(intro);
        layout->addSpacing(12);

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        // n counts the buttons placed so far; add puts them row by row in three columns, so the
        // fifth button (n = 4) lands in row 1, column 1.
        int n = 0;
        // action is generic so each lambda keeps its own type. add returns the button so a caller
        // can connect more to it.
        auto add = [&](const QString& caption, const QString& glyph, auto action) {
            auto* button = new FXButton(caption, glyph);
            button->setMinimumWidth(230);
            connect(button, &QAbstractButton::clicked, this, action);
            grid->addWidget(button, n / 3, n % 3);
            ++n;
            return button;
        };
        add(u"Message"_s, QString(QChar(0xE946)),
            [] { QuickMessage(u"The catalogue was saved."_s); });
        add(u"Message with a title"_s, QString(QChar(0xE946)), [] {
            QuickMessage(u"Import finished"_s, u"12 libraries and 1,204 entries were imported."_s);
        });
        // QuickQuestion's int result goes to Show and appears as "Answer: N".
        add(u"Question: Yes, No"_s, QString(QChar(0xE9CE)), [this] {
            Show(QuickQuestion(u"Delete entry?"_s,
                               u"Are you sure you want to delete \"New Media\"?"_s));
        });
        add(u"Question: Yes, No, Cancel"_s, QString(QChar(0xE9CE)), [this] {
            Show(QuickQuestion(u"Save changes?"_s, u"The entry has unsaved changes."_s,
                               FXStandardButton::Yes | FXStandardButton::No |
                                   FXStandardButton::Cancel));
        });
        // The sentence is repeated four times so the text is long enough to make the dialog grow.
        add(u"Long question"_s, QString(QChar(0xE9CE)), [this] {
            Show(QuickQuestion(u"A long question"_s,
                               u"This question is long enough to make the dialog grow in steps of "
                               "fifty pixels until its text is no taller than a third of its "
                               "width. "_s.repeated(4)));
        });
        // value is passed in as the starting text and read back after the call. It is shown only
        // when QuickInput returns true.
        add(u"Input"_s, QString(QChar(0xE70F)), [this] {
            QString value = u"New library"_s;
            const bool ok =
                QuickInput(u"Rename library"_s, u"Enter the library's new name"_s, value);
            answer_->setText(ok ? u"Input: \"%1\""_s.arg(value) : u"Input cancelled"_s);
        });
        // One button per icon dialog kind, with the pair's caption used for both the button and
        // the dialog title.
        for (const auto& [kind, caption] :
             {std::pair{FXDialogKind::Information, u"Icon dialog: information"_s},
              std::pair{FXDialogKind::Success, u"Icon dialog: success"_s},
              std::pair{FXDialogKind::Warning, u"Icon dialog: warning"_s},
              std::pair{FXDialogKind::Star, u"Icon dialog: star"_s}}) {
            // kind and caption are copied into init-captures because the pairs belong to a
            // temporary list that is gone by the time the button is clicked.
            add(caption, QString(), [this, k = kind, c = caption] {
                FXIconDialog dialog;
                dialog.FKind = k;
                dialog.FTitle = c;
                dialog.FText = u"An icon dialog with a dynamically sized button row."_s;
                dialog.FButtonDynamicSizing = true;
                dialog.AddButton(u"Close"_s, QString(), true);
                dialog.AddButton(u"Copy to clipboard"_s, QString(QChar(0xE8C8)));
                // Execute's return value is shown as is in the answer label.
                answer_->setText(u"Clicked button %1"_s.arg(dialog.Execute()));
            });
        }
        add(u"Error report"_s, QString(QChar(0xE783)), [] {
            ThemeManager().ShowException(u"Access to the file \"cover.jpeg\" was denied."_s);
        });
        add(u"Raise an error"_s, QString(QChar(0xE783)), [] {
            // Reaches the application's error handler like any failing command.
            throw Exception(u"The library file could not be written."_s);
        });
        add(u"Dialog window"_s, QString(QChar(0xE8A7)), [this] {
            SampleDialogWindow dialog(window());
            Show(dialog.ShowModal());
        });
        // The button gets an empty action here. Its real handler is connected below, because that
        // handler needs the button pointer, which only exists once add returns.
        FXButton* popup = add(u"Pop-up"_s, QString(QChar(0xE70D)), [] {});
        // The pop-up is placed with offset 0 across and the button's height plus 4 down, relative
        // to the button passed to ShowAtControl.
        connect(popup, &QAbstractButton::clicked, this, [this, popup] {
            (new SamplePopup(window()))->ShowAtControl(popup, 0, popup->height() + 4);
        });
        layout->addLayout(grid);
        layout->addSpacing(16);
        answer_->setText(u"No answer yet"_s);
        layout->addWidget(answer_);
        layout->addStretch(1);
    }

private:
    // Any int, including a negative one, is shown unchanged after "Answer: ".
    void Show(int answer) { answer_->setText(u"Answer: %1"_s.arg(answer)); }
    FXLabel* answer_;
};

// Order 40 puts this page after Lists (30) in the page list.
const GalleryPageRegistration registration{u"Dialogs"_s, 40,
                                           [](QWidget* parent) { return new DialogsPage(parent); }};

} // namespace
} // namespace quillet::gallery
