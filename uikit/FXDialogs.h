#pragma once

#include "uikit/FXDialogForm.h"

#include <QFont>
#include <QLineEdit>
#include <QMap>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace quillet {

class FXButton;

enum class FXDialogFlag {
    ParentCenter = 1,
    ParentSmoke = 2,
    AllowMove = 4,
    MoveParent = 8,
    ScreenCenter = 16,
    GetParentActive = 32,
    GetParentMain = 64,
};
using FXDialogFlags = int;
inline constexpr FXDialogFlags FXDefaultDialogFlags =
    int(FXDialogFlag::ParentCenter) | int(FXDialogFlag::ParentSmoke) |
    int(FXDialogFlag::MoveParent) | int(FXDialogFlag::GetParentActive);

enum class FXDialogKind { None, Information, Error, Question, Success, Warning, Star };

enum class FXButtonAlignment { Beginning, Center, Ending };

struct FXDialogButtonInfo {
    QString Text;
    QString FontIcon;
    bool Highlight = false;
    int Tag = 0;
};

// The standard buttons of a question, in their standard order.
enum class FXStandardButton {
    Yes = 1 << 0,
    No = 1 << 1,
    OK = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
    Close = 1 << 11,
};
using FXStandardButtons = int;
constexpr FXStandardButtons operator|(FXStandardButton a, FXStandardButton b) {
    return int(a) | int(b);
}
constexpr FXStandardButtons operator|(FXStandardButtons a, FXStandardButton b) {
    return a | int(b);
}

// What the sizing rule needs to know of a dialog's content.
struct FXDialogMeasure {
    int ButtonRowWidth = 0;
    bool HasTitle = false;
    int TitleWidth = 0;
    int TitleHeight = 0;
    bool HasText = false;
    // Height of the text word-wrapped at the given width.
    std::function<int(int width)> TextHeightAt;
    bool InputBox = false;
    // The button strip along the bottom (10 + button height + 10), 0 without buttons.
    int StripHeight = 0;
};

struct FXDialogSize {
    int MeasureWidth = 0; // W, the width the text was last measured at
    int TextHeight = 0;
    int ContentWidth = 0;
    int ContentHeight = 0;
};

// The dialog sizing rule: grow the text width in steps of 50 up to 1000 until the wrapped
// text is no taller than a third of the width; at least 400 wide.
FXDialogSize ComputeDialogSize(const FXDialogMeasure& measure);

// The window a dialog object builds for its Execute.
class FXDialogWindow : public FXDialogForm {
    Q_OBJECT
public:
    explicit FXDialogWindow(QWidget* parent = nullptr);
    int DefaultButton = -1;
    int CancelButton = -1;
    std::vector<FXButton*> Buttons;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class FXBaseDialog;
    int footerHeight_ = 0;
};

// Base of the kit's dialogs. Each Execute builds a window, shows it modally, reads the answer
// and frees the window.
class FXBaseDialog {
public:
    FXBaseDialog() = default;
    virtual ~FXBaseDialog();
    FXBaseDialog(const FXBaseDialog&) = delete;
    FXBaseDialog& operator=(const FXBaseDialog&) = delete;

    QString FFormCaption;
    bool FTitlebarIcon = false;
    bool FTitlebarClose = false;
    QWidget* FParent = nullptr;
    FXDialogFlags FFlags = FXDefaultDialogFlags;
    QSize FContentPadding{20, 5};

    // The window while Execute runs (for tests and subclasses), and what was computed for it.
    FXDialogWindow* Window() const { return window_; }
    QWidget* ResolvedParent() const { return parent_; }
    QRect ClientRect() const { return clientRect_; }
    QRect ContentRect() const { return contentRect_; }
    QRect FreeRect() const { return freeRect_; }

    // The main window for dialogs with GetParentMain (the first kit window, unless set).
    static void SetMainWindow(QWidget* window);
    static QWidget* MainWindow();

protected:
    // Builds, sizes, fills and shows the window; returns its modal result.
    int ExecuteWindow();
    virtual void Measure(FXDialogMeasure& measure);
    virtual void Fill(QWidget* window, const FXDialogSize& size);
    virtual void AddButtons(FXDialogWindow* window);
    virtual int ExtraLeft() const { return 0; }
    virtual int FooterHeight() const { return 0; }

    QRect clientRect_;
    QRect contentRect_;
    QRect freeRect_;

private:
    QPointer<FXDialogWindow> window_;
    QWidget* parent_ = nullptr;
};

class FXButtonedDialog : public FXBaseDialog {
public:
    std::vector<FXDialogButtonInfo> FButtons;
    int FButtonDefault = -1;
    int FButtonCancel = -1;
    int FButtonSpacing = 10;
    int FButtonWidth = 110;
    int FButtonHeight = 35;
    FXButtonAlignment FButtonAlignment = FXButtonAlignment::Ending;
    bool FButtonDynamicSizing = false;
    int FClickedButton = -1;
    int FClickedButtonTag = -1;

    void AddButton(const QString& text, const QString& fontIcon = QString(), bool highlight = false,
                   int tag = 0);
    void RemoveButton(int index);
    void ClearButtons();
    FXDialogButtonInfo GetButton(int index) const;
    void SetButton(int index, const FXDialogButtonInfo& info);

protected:
    void AddButtons(FXDialogWindow* window) override;
    int FooterHeight() const override { return 10 + FButtonHeight + 10; }
    int ButtonRowWidth(const QFont& font) const;
    virtual void ButtonClicked(int index);
    std::vector<int> ButtonWidths(const QFont& font) const;
};

class FXHeaderedDialog : public FXButtonedDialog {
public:
    FXHeaderedDialog();
    QString FTitle;
    QString FText;
    QFont FTitleFont;
    QFont FTextFont;

protected:
    void Measure(FXDialogMeasure& measure) override;
    void Fill(QWidget* window, const FXDialogSize& size) override;
    int TextTop(const FXDialogSize& size) const;
};

class FXMessageBox : public FXHeaderedDialog {
public:
    FXMessageBox();
    void Execute();
};

class FXModalDialog : public FXHeaderedDialog {
public:
    FXStandardButtons FButtonSet = int(FXStandardButton::OK);
    QMap<FXStandardButton, QString> FButtonLabels;

    // The standard answer of the pressed button; 0 when the window closed without one.
    int Execute();

    static QString DefaultLabel(FXStandardButton button);
    static int StandardResult(FXStandardButton button);
};

class FXIconDialog : public FXHeaderedDialog {
public:
    FXDialogKind FKind = FXDialogKind::Information;
    int FIconSize = 50;
    // The clicked index, -1 when the window closed without a click.
    int Execute();

protected:
    void Fill(QWidget* window, const FXDialogSize& size) override;
    int ExtraLeft() const override;
};

class FXInputBox : public FXHeaderedDialog {
public:
    FXInputBox();
    QString FValue;
    QString FTextHint;
    bool FSelectAll = true;
    bool FCanCancel = true;
    bool FNumbersOnly = false;
    QChar FPasswordChar;
    QFont FEditFont;
    bool FValueEdited = false;

    // True when OK was pressed; FValue then holds the edited text.
    bool Execute();
    QLineEdit* Edit() const { return edit_; }

protected:
    void Measure(FXDialogMeasure& measure) override;
    void Fill(QWidget* window, const FXDialogSize& size) override;
    void ButtonClicked(int index) override;

private:
    QPointer<QLineEdit> edit_;
};

// Draws the standard icon of a dialog kind.
void PaintDialogIcon(QPainter& painter, const QRectF& rect, FXDialogKind kind);

} // namespace quillet
