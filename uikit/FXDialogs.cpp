/*
 * Builds and runs the kit's message, choice, icon and input dialogs. A dialog object holds its
 * settings. ExecuteWindow resolves a parent, creates an FXDialogWindow, calls Measure, sizes the
 * window through ComputeDialogSize, then calls Fill and AddButtons to create the children, runs
 * the modal loop, and frees the window afterwards. A button click records its index and tag
 * through ButtonClicked before setting the modal result, and each subclass's Execute turns those
 * records into its own return value.
 */
#include "uikit/FXDialogs.h"

#include "uikit/FXButton.h"
#include "uikit/FXEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>
#include <numeric>

namespace quillet {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinContentWidth = 400;
// Pixel sizes shared by ComputeDialogSize and the placement code below.
constexpr int kMaxMeasureWidth = 1000;
constexpr int kGrowStep = 50;
constexpr int kTitleGap = 8;
constexpr int kTextGap = 25;
constexpr int kInputHeight = 60;
constexpr int kDialogTitleBar = 35;
constexpr int kIconGap = 10;
constexpr int kEditTop = 12;
constexpr int kEditHeight = 36;

// Set by SetMainWindow. Being a QPointer, it reads null once that window is destroyed, and
// MainWindow then falls back to searching.
QPointer<QWidget> g_mainWindow;

// Title and text of a headered dialog, painted in the window's current foreground.
class FXDialogHeader : public QWidget {
public:
    // textTop is the text's y offset inside the header, below the title.
    FXDialogHeader(FXDialogWindow* window, QString title, QString text, QFont titleFont,
                   QFont textFont, int textTop)
        : QWidget(window), window_(window), title_(std::move(title)), text_(std::move(text)),
          titleFont_(std::move(titleFont)), textFont_(std::move(textFont)), textTop_(textTop) {
        // The header only paints, so mouse events pass through it to the window.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The foreground is read from the window at each paint, so a theme change shows on the
        // next repaint.
        p.setPen(ToQColor(window_->CurrentForeground()));
        if (!title_.isEmpty()) {
            p.setFont(titleFont_);
            const QFontMetrics fm(titleFont_);
            // The title is a single line, elided at the right to the header width; the text below
            // it wraps.
            p.drawText(QRect(0, 0, width(), fm.height()), Qt::AlignLeft | Qt::AlignTop,
                       fm.elidedText(title_, Qt::ElideRight, width()));
        }
        if (!text_.isEmpty()) {
            p.setFont(textFont_);
            p.drawText(QRect(0, textTop_, width(), height() - textTop_),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
        }
    }

private:
    FXDialogWindow* window_;
    QString title_;
    QString text_;
    QFont titleFont_;
    QFont textFont_;
    int textTop_;
};

class FXDialogIcon : public QWidget {
public:
    // Draws one kind's icon over its whole rect and lets mouse events pass through.
    FXDialogIcon(QWidget* parent, FXDialogKind kind) : QWidget(parent), kind_(kind) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintDialogIcon(p, QRectF(rect()), kind_);
    }

private:
    FXDialogKind kind_;
};

// Takes the theme manager's font for the family, then forces the size in points.
QFont PointFont(const QString& family, qreal points) {
    QFont font = FXThemeManager::FontFromHeight(family, -1);
    font.setPointSizeF(points);
    return font;
}

// Frees the dialog window however Execute ends; the parent may have freed it already.
struct WindowHolder {
    QPointer<FXDialogWindow> window;
    // Deleting a null pointer does nothing, so a window already freed through its parent is not
    // deleted twice.
    ~WindowHolder() { delete window.data(); }
};

} // namespace

// Starts from the button row width and widens to a wider title, capped at 1000. When there is
// text, it widens in 50 px steps until the text is no taller than a third of the width or the cap
// is reached. Example: buttons 300, with text 200 tall at 350, 170 at 400 and 150 at 450; 150 >
// 450/3 is false, so the loop stops at width 450, and ContentWidth = max(400, 450, 300) = 450.
FXDialogSize ComputeDialogSize(const FXDialogMeasure& m) {
    FXDialogSize s;
    int w = m.ButtonRowWidth;
    if (m.HasTitle && m.TitleWidth > w)
        w = std::min(m.TitleWidth, kMaxMeasureWidth);
    if (m.HasText && m.TextHeightAt) {
        int h = m.TextHeightAt(w);
        // The cap ends the loop even if the text is still taller than a third of the width.
        while (w < kMaxMeasureWidth && h > w / 3) {
            w = std::min(w + kGrowStep, kMaxMeasureWidth);
            h = m.TextHeightAt(w);
        }
        s.TextHeight = h;
    }
    s.MeasureWidth = w;
    // ButtonRowWidth is listed again because capping a wider title at 1000 can leave w below a
    // button row wider than 1000.
    s.ContentWidth = std::max({kMinContentWidth, w, m.ButtonRowWidth});
    // The height is title height + 8 when there is a title, plus the text height (0 without text),
    // plus 25, plus 60 for an input box, plus the button strip.
    s.ContentHeight = (m.HasTitle ? m.TitleHeight + kTitleGap : 0) + s.TextHeight + kTextGap +
                      (m.InputBox ? kInputHeight : 0) + m.StripHeight;
    return s;
}

// --- FXDialogWindow

FXDialogWindow::FXDialogWindow(QWidget* parent) : FXDialogForm(parent) {
    // Strong focus lets the window itself receive the Enter and Esc keys handled below.
    setFocusPolicy(Qt::StrongFocus);
}

void FXDialogWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter clicks the default button only when its index lies within Buttons. click() runs the
    // same handler as a mouse click, so the clicked index and modal result are set the same way.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && DefaultButton >= 0 &&
        DefaultButton < int(Buttons.size())) {
        Buttons[size_t(DefaultButton)]->click();
        return;
    }
    if (key == Qt::Key_Escape && CancelButton >= 0 && CancelButton < int(Buttons.size())) {
        Buttons[size_t(CancelButton)]->click();
        return;
    }
    // Without a default or cancel button, Enter and Esc do not answer.
    event->accept();
}

void FXDialogWindow::paintEvent(QPaintEvent* event) {
    FXDialogForm::paintEvent(event);
    // With no footer, only the base form paints.
    if (footerHeight_ <= 0)
        return;
    // The button strip sits on the window background, below the content.
    QPainter p(this);
    const FXColor strip = ThemeManager().SystemColor().BackGround();
    // The band spans the inner width between the 1 px frame lines and ends one pixel above the
    // bottom edge.
    const QRect band(1, height() - 1 - footerHeight_, width() - 2, footerHeight_);
    p.fillRect(band, ToQColor(strip));
    // The divider is darker on bright strips (brightness 100 or more shifts by -18) and lighter on
    // dark ones (+18).
    const int shift = GetColorBrightness(strip) >= 100 ? -18 : 18;
    p.setPen(ToQColor(ShiftColor(strip, shift)));
    p.drawLine(band.topLeft(), band.topRight());
}

// --- FXBaseDialog

FXBaseDialog::~FXBaseDialog() = default;

void FXBaseDialog::SetMainWindow(QWidget* window) {
    g_mainWindow = window;
}

// Otherwise returns the first top-level FXForm that is not a dialog, in topLevelWidgets order, or
// null when there is none.
QWidget* FXBaseDialog::MainWindow() {
    if (g_mainWindow)
        return g_mainWindow;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<FXForm*>(w) && !qobject_cast<FXDialogForm*>(w))
            return w;
    }
    return nullptr;
}

// These default hooks do nothing, so a bare base dialog gets no content and no buttons.
void FXBaseDialog::Measure(FXDialogMeasure&) {}
void FXBaseDialog::Fill(QWidget*, const FXDialogSize&) {}
void FXBaseDialog::AddButtons(FXDialogWindow*) {}

int FXBaseDialog::ExecuteWindow() {
    // 1. The parent.
    parent_ = FParent;
    // An explicit FParent wins. GetParentActive is tested before GetParentMain, so with both flags
    // set the active window is used even when it is null.
    if (!parent_ && (FFlags & int(FXDialogFlag::GetParentActive)))
        parent_ = QApplication::activeWindow();
    else if (!parent_ && (FFlags & int(FXDialogFlag::GetParentMain)))
        parent_ = MainWindow();

    // 2. The window.
    WindowHolder holder{new FXDialogWindow(parent_)};
    window_ = holder.window;
    // A plain pointer used while the window is alive; holder frees it after the modal loop.
    FXDialogWindow* w = window_;
    w->setWindowTitle(FFormCaption);
    w->setProperty("HideTitleIcon", !FTitlebarIcon);
    w->SetBackgroundColor(FXBackgroundColor::Content);
    w->SetTitleBarHeight(kDialogTitleBar);
    w->SetCaptionButtons(FTitlebarClose ? int(FXCaptionButton::Close) : 0);
    // ParentCenter both turns on auto-centring and rules out the ScreenCenter placement below.
    const bool parentCenter = FFlags & int(FXDialogFlag::ParentCenter);
    w->SetAutoCenter(parentCenter);
    w->SetAutoSmoke(FFlags & int(FXDialogFlag::ParentSmoke));
    w->SetAutoMoveParent(FFlags & int(FXDialogFlag::MoveParent));

    // 3. Size.
    FXDialogMeasure measure;
    Measure(measure);
    // The measure gets the footer height so ComputeDialogSize counts the button strip in the
    // content height.
    measure.StripHeight = FooterHeight();
    const FXDialogSize size = ComputeDialogSize(measure);
    const int footer = FooterHeight();
    const int padX = FContentPadding.width();
    const int padY = FContentPadding.height();
    // Example: content 450 wide and 200 tall, ExtraLeft 0, padding 20 by 15 give a client area of
    // 450 + 40 = 490 wide and 35 + 15 + 200 + 15 = 265 tall.
    const int clientWidth = ExtraLeft() + size.ContentWidth + 2 * padX;
    const int clientHeight = kDialogTitleBar + padY + size.ContentHeight + padY;
    // One-pixel frame around the client area.
    clientRect_ = QRect(1, 1, clientWidth, clientHeight);
    contentRect_ = QRect(1 + padX + ExtraLeft(), 1 + kDialogTitleBar + padY, size.ContentWidth,
                         size.ContentHeight);
    // freeRect_ is the content area minus the footer; Fill places the header, icon and edit inside
    // it.
    freeRect_ = QRect(contentRect_.left(), contentRect_.top(), size.ContentWidth,
                      size.ContentHeight - footer);
    // The fixed size adds the 1 px frame on each side.
    w->setFixedSize(clientWidth + 2, clientHeight + 2);
    // The painted strip covers the footer plus the bottom padding, or nothing when there is no
    // footer.
    w->footerHeight_ = footer > 0 ? footer + padY : 0;

    // 4, 5. Content and buttons.
    Fill(w, size);
    AddButtons(w);

    // Screen centring applies only with parent centring off, and uses the primary screen's
    // available area.
    if (!parentCenter && (FFlags & int(FXDialogFlag::ScreenCenter))) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            w->move(CenteredTopLeft(screen->availableGeometry(), w->size()));
    }

    // 6. Modal loop; 7. the holder frees the window.
    const int result = w->ShowModal();
    return result;
}

// --- FXButtonedDialog

void FXButtonedDialog::AddButton(const QString& text, const QString& fontIcon, bool highlight,
                                 int tag) {
    FButtons.push_back({text, fontIcon, highlight, tag});
}

// Out-of-range indexes are ignored; buttons after the removed one move down by one index.
void FXButtonedDialog::RemoveButton(int index) {
    if (index >= 0 && index < int(FButtons.size()))
        FButtons.erase(FButtons.begin() + index);
}

void FXButtonedDialog::ClearButtons() {
    FButtons.clear();
}

FXDialogButtonInfo FXButtonedDialog::GetButton(int index) const {
    // An out-of-range index yields a default-constructed info.
    return index >= 0 && index < int(FButtons.size()) ? FButtons[size_t(index)]
                                                      : FXDialogButtonInfo{};
}

void FXButtonedDialog::SetButton(int index, const FXDialogButtonInfo& info) {
    if (index >= 0 && index < int(FButtons.size()))
        FButtons[size_t(index)] = info;
}

// Fixed sizing gives every button FButtonWidth. Dynamic sizing measures the caption by the same
// rule as FXDialogButton::DynamicWidth, but with FButtonWidth as the floor.
std::vector<int> FXButtonedDialog::ButtonWidths(const QFont& font) const {
    std::vector<int> widths;
    for (const FXDialogButtonInfo& b : FButtons) {
        if (!FButtonDynamicSizing) {
            widths.push_back(FButtonWidth);
            continue;
        }
        // Caption + 20, or caption + 1.25 x text height + 25 with a glyph.
        const QFontMetrics fm(font);
        const int caption = fm.horizontalAdvance(b.Text);
        const int width = b.FontIcon.isEmpty()
                              ? caption + 20
                              : caption + int(std::lround(1.25 * fm.height())) + 25;
        widths.push_back(std::max(FButtonWidth, width));
    }
    return widths;
}

// n buttons get n + 1 spacings here, one before each and one after the last. Example: widths 110
// and 130 with spacing 10 give 240 + 30 = 270.
int FXButtonedDialog::ButtonRowWidth(const QFont& font) const {
    const std::vector<int> widths = ButtonWidths(font);
    return std::accumulate(widths.begin(), widths.end(), 0) +
           (int(widths.size()) + 1) * FButtonSpacing;
}

void FXButtonedDialog::AddButtons(FXDialogWindow* window) {
    // Reset first, so a dialog closed without a click reports -1.
    FClickedButton = -1;
    FClickedButtonTag = -1;
    const std::vector<int> widths = ButtonWidths(window->font());
    const int n = int(widths.size());
    const int row =
        std::accumulate(widths.begin(), widths.end(), 0) + std::max(0, n - 1) * FButtonSpacing;
    const int padX = FContentPadding.width();
    const int stripLeft = clientRect_.left() + padX;
    // right() + 1 is the exclusive right edge of the client area.
    const int stripRight = clientRect_.right() + 1 - padX;
    // The button bottoms sit 10 px plus the bottom padding above the client area's bottom.
    const int top = clientRect_.bottom() + 1 - FContentPadding.height() - 10 - FButtonHeight;

    // x of the right end of the first button, for right-to-left placement.
    int rightEnd = stripRight;
    if (FButtonAlignment == FXButtonAlignment::Center)
        rightEnd = clientRect_.left() + (clientRect_.width() + row) / 2;
    int left = stripLeft;
    for (int i = 0; i < n; ++i) {
        const FXDialogButtonInfo& info = FButtons[size_t(i)];
        auto* button = new FXButton(info.Text, info.FontIcon, window);
        if (info.Highlight)
            button->SetKind(FXButtonKind::Accent);
        // Beginning places buttons left to right from the padded left edge. Every other alignment
        // places them right to left from rightEnd, so the first button in FButtons ends up
        // rightmost.
        if (FButtonAlignment == FXButtonAlignment::Beginning) {
            button->setGeometry(left, top, widths[size_t(i)], FButtonHeight);
            left += widths[size_t(i)] + FButtonSpacing;
        } else {
            rightEnd -= widths[size_t(i)];
            button->setGeometry(rightEnd, top, widths[size_t(i)], FButtonHeight);
            rightEnd -= FButtonSpacing;
        }
        // The click is recorded before the modal result is set to i + 1, so index 0 gives result
        // 1.
        QObject::connect(button, &QAbstractButton::clicked, window, [this, i, window] {
            ButtonClicked(i);
            window->SetModalResult(i + 1);
        });
        window->Buttons.push_back(button);
    }
    // The indexes are passed on as they are; the window checks them against Buttons at each key
    // press.
    window->DefaultButton = FButtonDefault;
    window->CancelButton = FButtonCancel;
}

void FXButtonedDialog::ButtonClicked(int index) {
    // index comes from AddButtons' lambda, so it was within FButtons when the buttons were built.
    FClickedButton = index;
    FClickedButtonTag = FButtons[size_t(index)].Tag;
}

// --- FXHeaderedDialog

FXHeaderedDialog::FXHeaderedDialog()
    : FTitleFont(PointFont(u"Segoe UI Bold"_s, 14)), FTextFont(PointFont(u"Segoe UI"_s, 11)) {}

void FXHeaderedDialog::Measure(FXDialogMeasure& m) {
    // The button row is measured in the theme's form font. The title is measured even when empty,
    // and HasTitle decides whether that measurement is used.
    m.ButtonRowWidth = ButtonRowWidth(ThemeManager().FormQFont());
    m.HasTitle = !FTitle.isEmpty();
    const QFontMetrics titleMetrics(FTitleFont);
    m.TitleWidth = titleMetrics.horizontalAdvance(FTitle);
    m.TitleHeight = titleMetrics.height();
    m.HasText = !FText.isEmpty();
    const QFont textFont = FTextFont;
    const QString text = FText;
    // The lambda holds copies of the font and text, so ComputeDialogSize can query the height at
    // any width. The 2^20 tall box lets word wrap run without a height limit, and the width is at
    // least 1.
    m.TextHeightAt = [textFont, text](int width) {
        return QFontMetrics(textFont)
            .boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text)
            .height();
    };
}

int FXHeaderedDialog::TextTop(const FXDialogSize&) const {
    // 0 without a title; otherwise title height + 8, the same amount ComputeDialogSize reserves.
    return FTitle.isEmpty() ? 0 : QFontMetrics(FTitleFont).height() + kTitleGap;
}

void FXHeaderedDialog::Fill(QWidget* window, const FXDialogSize& size) {
    // The window is the FXDialogWindow that ExecuteWindow created and passed in.
    auto* header = new FXDialogHeader(static_cast<FXDialogWindow*>(window), FTitle, FText,
                                      FTitleFont, FTextFont, TextTop(size));
    header->setGeometry(freeRect_);
    // The header is painted, so screen readers (and tests) read the texts from the window.
    window->setAccessibleName(FTitle);
    window->setAccessibleDescription(FText);
}

// --- FXMessageBox

FXMessageBox::FXMessageBox() {
    // OK is highlighted and made the default, so Enter answers the box.
    AddButton(u"OK"_s, QString(), true);
    FButtonDefault = 0;
}

void FXMessageBox::Execute() {
    ExecuteWindow();
}

// --- FXModalDialog

namespace {
// The order in which set buttons are added; each button's tag is its index in this array.
constexpr FXStandardButton kStandardOrder[] = {
    FXStandardButton::Yes,      FXStandardButton::No,    FXStandardButton::OK,
    FXStandardButton::Cancel,   FXStandardButton::Abort, FXStandardButton::Retry,
    FXStandardButton::Ignore,   FXStandardButton::All,   FXStandardButton::NoToAll,
    FXStandardButton::YesToAll, FXStandardButton::Help,  FXStandardButton::Close};
}

// Close, and any value not listed, fall through to the Close label.
QString FXModalDialog::DefaultLabel(FXStandardButton button) {
    switch (button) {
    case FXStandardButton::Yes:
        return u"Yes"_s;
    case FXStandardButton::No:
        return u"No"_s;
    case FXStandardButton::OK:
        return u"Ok"_s;
    case FXStandardButton::Cancel:
        return u"Cancel"_s;
    case FXStandardButton::Abort:
        return u"Abort"_s;
    case FXStandardButton::Retry:
        return u"Retry"_s;
    case FXStandardButton::Ignore:
        return u"Ignore"_s;
    case FXStandardButton::All:
        return u"All"_s;
    case FXStandardButton::NoToAll:
        return u"No to All"_s;
    case FXStandardButton::YesToAll:
        return u"Yes to All"_s;
    case FXStandardButton::Help:
        return u"Help"_s;
    case FXStandardButton::Close:
        break;
    }
    return u"Close"_s;
}

// Close, and any value not listed, map to mrClose.
int FXModalDialog::StandardResult(FXStandardButton button) {
    switch (button) {
    case FXStandardButton::Yes:
        return mrYes;
    case FXStandardButton::No:
        return mrNo;
    case FXStandardButton::OK:
        return mrOk;
    case FXStandardButton::Cancel:
        return mrCancel;
    case FXStandardButton::Abort:
        return mrAbort;
    case FXStandardButton::Retry:
        return mrRetry;
    case FXStandardButton::Ignore:
        return mrIgnore;
    case FXStandardButton::All:
        return mrAll;
    case FXStandardButton::NoToAll:
        return mrNoToAll;
    case FXStandardButton::YesToAll:
        return mrYesToAll;
    case FXStandardButton::Help:
        return mrHelp;
    case FXStandardButton::Close:
        break;
    }
    return mrClose;
}

int FXModalDialog::Execute() {
    // Buttons are rebuilt on every call, so earlier buttons do not accumulate.
    ClearButtons();
    bool highlighted = false;
    for (int tag = 0; tag < int(std::size(kStandardOrder)); ++tag) {
        const FXStandardButton b = kStandardOrder[tag];
        if (!(FButtonSet & int(b)))
            continue;
        const bool primary = b == FXStandardButton::Yes || b == FXStandardButton::OK ||
                             b == FXStandardButton::Retry || b == FXStandardButton::All ||
                             b == FXStandardButton::YesToAll;
        // Only the first primary button in array order is highlighted. Example: Yes, No and Cancel
        // give Yes (highlighted, tag 0), No (tag 1) and Cancel (tag 3).
        const bool highlight = primary && !highlighted;
        highlighted = highlighted || highlight;
        // A label stored in FButtonLabels overrides the default label.
        AddButton(FButtonLabels.value(b, DefaultLabel(b)), QString(), highlight, tag);
    }
    // No default or cancel button and no close button: only a pressed button answers.
    FButtonDefault = -1;
    FButtonCancel = -1;
    FTitlebarClose = false;
    ExecuteWindow();
    // With no click recorded the answer is mrNone; otherwise the tag indexes kStandardOrder back
    // to the standard button.
    if (FClickedButton < 0)
        return mrNone;
    return StandardResult(kStandardOrder[FClickedButtonTag]);
}

// --- FXIconDialog

int FXIconDialog::ExtraLeft() const {
    // The icon column is the icon size plus a 10 px gap, or 0 for None; for example, size 32 gives
    // 42.
    return FKind == FXDialogKind::None ? 0 : FIconSize + kIconGap;
}

void FXIconDialog::Fill(QWidget* window, const FXDialogSize& size) {
    FXHeaderedDialog::Fill(window, size);
    if (FKind == FXDialogKind::None)
        return;
    auto* icon = new FXDialogIcon(window, FKind);
    // The icon sits in that column, left of freeRect_ and level with its top.
    icon->setGeometry(freeRect_.left() - ExtraLeft(), freeRect_.top(), FIconSize, FIconSize);
}

int FXIconDialog::Execute() {
    ExecuteWindow();
    // Returns the clicked button's index, or -1 when none was clicked.
    return FClickedButton;
}

// --- FXInputBox

FXInputBox::FXInputBox() : FEditFont(PointFont(u"Segoe UI"_s, 12)) {
    // OK is the default for Enter and Cancel the button for Esc.
    AddButton(u"OK"_s, QString(), true);
    AddButton(u"Cancel"_s);
    FButtonDefault = 0;
    FButtonCancel = 1;
}

void FXInputBox::Measure(FXDialogMeasure& m) {
    FXHeaderedDialog::Measure(m);
    // Setting InputBox adds 60 px of content height for the edit.
    m.InputBox = true;
}

void FXInputBox::Fill(QWidget* window, const FXDialogSize& size) {
    FXHeaderedDialog::Fill(window, size);
    // The kit's field: its look follows the theme and its context menu is the kit's.
    auto* edit = new FXEdit(window);
    edit_ = edit;
    edit->setFont(FEditFont);
    edit->setText(FValue);
    edit->SetTextHint(FTextHint);
    // Any non-null password character switches to Password echo; the character itself is not
    // passed to the edit.
    if (!FPasswordChar.isNull())
        edit->setEchoMode(QLineEdit::Password);
    // Digits typed or pasted are kept, anything else dropped.
    edit->SetNumbersOnly(FNumbersOnly);
    // The edit sits 12 px below the text. Example: free top 51, title 25 + 8 and text 40 give 51 +
    // 33 + 40 + 12 = 136.
    const int top = freeRect_.top() + TextTop(size) + size.TextHeight + kEditTop;
    edit->setGeometry(freeRect_.left(), top, freeRect_.width(), kEditHeight);
    // The value is either fully selected or left unselected with the caret at its end.
    if (FSelectAll)
        edit_->selectAll();
    else
        edit_->end(false);
    // Focus goes to the edit, so typing starts there at once.
    edit_->setFocus();
}

void FXInputBox::ButtonClicked(int index) {
    FXHeaderedDialog::ButtonClicked(index);
    // The text is copied on every button, but only the default button sets FValueEdited. Cancel
    // therefore returns false while FValue still holds what was typed.
    if (edit_)
        FValue = edit_->text();
    if (index == FButtonDefault)
        FValueEdited = true;
}

bool FXInputBox::Execute() {
    // Without cancelling, the Cancel button is removed before the window is built, and Esc then
    // has no button.
    if (!FCanCancel && FButtonCancel >= 0) {
        RemoveButton(FButtonCancel);
        FButtonCancel = -1;
    }
    // Reset per run, so the return value reflects only this run.
    FValueEdited = false;
    ExecuteWindow();
    return FValueEdited;
}

// --- icons

void PaintDialogIcon(QPainter& p, const QRectF& rect, FXDialogKind kind) {
    // None draws nothing and leaves the painter untouched.
    if (kind == FXDialogKind::None)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing box is a square, sized to the rect's shorter side and centred in it.
    const qreal s = std::min(rect.width(), rect.height());
    const QRectF box(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    QColor color;
    switch (kind) {
    case FXDialogKind::Error:
        color = QColor(0xC4, 0x2B, 0x1C);
        break;
    case FXDialogKind::Success:
        color = QColor(0x0F, 0x7B, 0x0F);
        break;
    case FXDialogKind::Warning:
        color = QColor(0xF7, 0xB9, 0x00);
        break;
    case FXDialogKind::Star:
        color = QColor(0xF7, 0xB9, 0x00);
        break;
    // Information, Question and any other kind take the theme accent.
    default:
        color = ToQColor(ThemeManager().AccentColor());
        break;
    }
    // The mark stroke is 9% of the side wide, with round caps, so a drawn point becomes a round
    // dot.
    QPen mark(Qt::white, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (kind == FXDialogKind::Warning) {
        QPainterPath tri;
        // The triangle's apex is 6% below the top, with its base corners 3% in from the sides and
        // 10% above the bottom.
        tri.moveTo(box.center().x(), box.top() + s * 0.06);
        tri.lineTo(box.right() - s * 0.03, box.bottom() - s * 0.1);
        tri.lineTo(box.left() + s * 0.03, box.bottom() - s * 0.1);
        tri.closeSubpath();
        p.fillPath(tri, color);
        // The warning mark is drawn in black; the marks on the other kinds stay white.
        mark.setColor(Qt::black);
        p.setPen(mark);
        p.drawLine(QPointF(box.center().x(), box.top() + s * 0.35),
                   QPointF(box.center().x(), box.top() + s * 0.6));
        p.drawPoint(QPointF(box.center().x(), box.top() + s * 0.74));
    } else if (kind == FXDialogKind::Star) {
        QPolygonF star;
        // Ten vertices alternate between outer radius 0.5 s and inner radius 0.22 s, 36 degrees
        // apart, starting at the top.
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0 ? 0.5 : 0.22) * s;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(box.center().x() + r * std::cos(a), box.center().y() + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(star);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The disc is inset by 2% of the side on each edge.
        p.drawEllipse(box.adjusted(s * 0.02, s * 0.02, -s * 0.02, -s * 0.02));
        p.setPen(mark);
        const QPointF c = box.center();
        // u, 17% of the side, scales the cross, check and information marks.
        const qreal u = s * 0.17;
        switch (kind) {
        case FXDialogKind::Error:
            p.drawLine(c + QPointF(-u, -u), c + QPointF(u, u));
            p.drawLine(c + QPointF(u, -u), c + QPointF(-u, u));
            break;
        case FXDialogKind::Success:
            p.drawPolyline(QPolygonF{c + QPointF(-u * 1.1, 0), c + QPointF(-u * 0.3, u * 0.8),
                                     c + QPointF(u * 1.2, -u * 0.8)});
            break;
        case FXDialogKind::Question: {
            QFont f = p.font();
            // The question mark is bold text at 60% of the side, centred in the box.
            f.setPixelSize(int(s * 0.6));
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, u"?"_s);
            break;
        }
        // Information and any remaining kind get a stem with a dot above it.
        default: // Information
            p.drawLine(c + QPointF(0, -u * 0.1), c + QPointF(0, u * 1.2));
            p.drawPoint(c + QPointF(0, -u * 1.1));
            break;
        }
    }
    // Restores the painter so the caller's pen, brush, font and hints come back unchanged.
    p.restore();
}

} // namespace quillet
