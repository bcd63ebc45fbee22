/*
 * Builds the shared layout of the managers and settings windows. Build fixes the form's size, then
 * stacks the title, the description and a content layout in a padded body. Below that it puts a
 * TFormStrip holding left and right button rows split by a stretch. The returned TFormFrame only
 * points at parts now held by the form's layouts; the caller fills Content and the strip rows.
 */
#include "FormFrame.h"

#include "uikit/FXButton.h"
#include "uikit/FXColor.h"
#include "uikit/FXForm.h"
#include "uikit/FXLabel.h"
#include "uikit/FXThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet {

TFormStrip::TFormStrip(QWidget* parent) : QWidget(parent), FXKitControl(this) {
    setFixedHeight(60);
}

void TFormStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const FXColor back = ThemeManager().SystemColor().BackGround();
    // A background with brightness 100 or more is darkened by 10 and its line by 20; a darker one
    // is lightened by the same amounts.
    const int shift = GetColorBrightness(back) >= 100 ? -10 : 10;
    p.fillRect(rect(), ToQColor(ShiftColor(back, shift)));
    p.setPen(ToQColor(ShiftColor(back, 2 * shift)));
    p.drawLine(rect().topLeft(), rect().topRight());
}

TFormFrame TFormFrame::Build(FXCustomForm* form, const QString& caption, const QString& title,
                             const QString& description, int width, int height) {
    TFormFrame frame;
    form->setWindowTitle(caption);
    form->SetResizable(false);
    form->SetCaptionButtons(int(FXCaptionButton::Close));
    const QMargins margins = form->contentsMargins();
    // Margins are added so the client area is exactly width × height; with a margin of 1 on each
    // side, 484 × 492 gives a 486 × 494 form.
    form->setFixedSize(width + margins.left() + margins.right(),
                       height + margins.top() + margins.bottom());

    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(25, 10, 25, 15);
    body->setSpacing(4);
    frame.Title = new FXLabel(title);
    frame.Title->SetPixelSize(34, QFont::DemiBold);
    body->addWidget(frame.Title);
    frame.Description = new FXLabel(description);
    frame.Description->SetPixelSize(15);
    frame.Description->setWordWrap(true);
    body->addWidget(frame.Description);
    body->addSpacing(12);
    frame.Content = new QVBoxLayout;
    frame.Content->setContentsMargins(0, 0, 0, 0);
    frame.Content->setSpacing(8);
    // Stretch factor 1 gives Content all the height the title and description leave.
    body->addLayout(frame.Content, 1);
    root->addLayout(body, 1);

    frame.Strip = new TFormStrip;
    auto* strip = new QHBoxLayout(frame.Strip);
    strip->setContentsMargins(20, 10, 20, 10);
    strip->setSpacing(10);
    frame.StripLeft = new QHBoxLayout;
    frame.StripLeft->setSpacing(10);
    frame.StripRight = new QHBoxLayout;
    frame.StripRight->setSpacing(10);
    strip->addLayout(frame.StripLeft);
    // The stretch pushes StripRight to the right edge whatever StripLeft holds.
    strip->addStretch(1);
    strip->addLayout(frame.StripRight);
    root->addWidget(frame.Strip);
    return frame;
}

FXButton* MakeStripButton(const QString& text, char16_t glyph, QWidget* parent) {
    auto* button = new FXButton(text, QString(QChar(glyph)), parent);
    button->setFixedHeight(40);
    button->setMinimumWidth(120);
    return button;
}

FXButton* MakeDoneButton(QWidget* parent) {
    FXButton* button = MakeStripButton(QStringLiteral("Done"), u'\uE73E', parent);
    button->SetKind(FXButtonKind::Accent);
    return button;
}

} // namespace quillet
