/*
 * Builds the help window with its own layout and three blur backdrops, under the title bar, the
 * content and the bottom strip. The constructor creates the backdrops, then a two-column body and
 * the strip. resizeEvent places the backdrops from the contents rectangle and lowers them again.
 * The backdrops, the body, the right column and the strip all move the window when pressed. The
 * support button opens SupportAddress with the desktop's handler, and Done closes with mrOk.
 */
#include "FormHelp.h"

#include "FormFrame.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXButton.h"
#include "uikit/FXIconView.h"
#include "uikit/FXLabel.h"
#include "uikit/FXSeparator.h"
#include "uikit/FXValueLabel.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillet {

namespace {

FXLabel* Text(const QString& text, int pixels, QFont::Weight weight = QFont::Normal) {
    auto* label = new FXLabel(text);
    label->SetPixelSize(pixels, weight);
    return label;
}

} // namespace

QUrl TFormHelp::SupportAddress() {
    return QUrl(QStringLiteral("https://brennvale.software/quillet/support"));
}

TFormHelp::TFormHelp(QWidget* parent, const FXVersion& version, bool translucentEffects)
    : FXDialogForm(parent) {
    setWindowTitle(QStringLiteral("Help && Support"));
    SetResizable(false);
    SetCaptionButtons(int(FXCaptionButton::Close));
    const QMargins margins = contentsMargins();
    // The client area is 784 × 492, with the form's margins added on each side.
    setFixedSize(784 + margins.left() + margins.right(), 492 + margins.top() + margins.bottom());

    // The backdrops lie under everything else: the window is their parent and they are lowered.
    FContentMaterial = new FXBlurMaterial(this);
    FTitleMaterial = new FXBlurMaterial(this);
    FStripMaterial = new FXBlurMaterial(this);
    // Materials returns them in this order: content, title, strip.
    FMaterials = {FContentMaterial, FTitleMaterial, FStripMaterial};
    for (FXBlurMaterial* material : FMaterials) {
        // Without translucent effects each backdrop is created and positioned as usual, but with
        // no blur.
        if (!translucentEffects)
            material->SetVersion(FXBlurVersion::None);
        material->lower();
        // A press on a backdrop moves the window, as on a title bar.
        DragWindowBy(material);
    }
    // Only the strip's backdrop is given the content background kind here.
    FStripMaterial->SetBackgroundKind(FXBackgroundColor::Content);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* body = new QWidget;
    DragWindowBy(body);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(25, 10, 25, 15);
    bodyLayout->setSpacing(4);
    bodyLayout->addWidget(Text(QStringLiteral("Help"), 34, QFont::DemiBold));
    bodyLayout->addWidget(Text(QStringLiteral("Information about the program and help data"), 15));
    bodyLayout->addSpacing(14);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(25);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(Text(QStringLiteral("Quillet"), 50, QFont::DemiBold));
    FVersion = new FXValueLabel;
    FVersion->SetTitle(QStringLiteral("Version"));
    FVersion->SetValue(version.ToString());
    FVersion->SetPixelSize(15);
    left->addWidget(FVersion);
    left->addSpacing(12);
    left->addWidget(Text(QStringLiteral("Ownership"), 20, QFont::DemiBold));
    FXLabel* notice =
        Text(QStringLiteral("Quillet is the property of Brennvale Software. The program and its "
                            "artwork may not be sold or redistributed without permission; your "
                            "catalogue and everything in it stay yours."),
             14);
    notice->setWordWrap(true);
    left->addWidget(notice);
    left->addSpacing(12);
    left->addWidget(Text(QStringLiteral("Support"), 20, QFont::DemiBold));
    FSupport = new FXButton(QStringLiteral("Get support"), QString(QChar(0xEA6B)));
    FSupport->SetKind(FXButtonKind::Link);
    FSupport->setCursor(Qt::PointingHandCursor);
    FSupport->setFixedHeight(32);
    // Left alignment keeps the link button at its own width instead of stretching across the
    // column.
    left->addWidget(FSupport, 0, Qt::AlignLeft);
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto* divider = new FXSeparator(Qt::Vertical);
    columns->addWidget(divider);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(Text(QStringLiteral("Developed by:"), 14));
    right->addWidget(Text(QStringLiteral("The Quillet team"), 18, QFont::DemiBold));
    right->addWidget(Text(QStringLiteral("Brennvale Software"), 15));
    right->addSpacing(16);
    auto* logo = new FXIconView;
    logo->setFixedSize(100, 100);
    logo->SetGlyph(QString(QChar(0xE8F1)));
    logo->SetAccentGlyph(true);
    right->addWidget(logo, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto* rightColumn = new QWidget;
    // The right column is fixed at 220 px; the left one has stretch 1 and takes the rest of the
    // width.
    rightColumn->setFixedWidth(220);
    rightColumn->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    DragWindowBy(rightColumn);
    columns->addWidget(rightColumn);
    bodyLayout->addLayout(columns, 1);
    root->addWidget(body, 1);

    // The 1-px line between the body and the strip, which the backdrop geometry in resizeEvent
    // leaves room for.
    root->addWidget(new FXSeparator(Qt::Horizontal));
    FStrip = new QWidget;
    FStrip->setFixedHeight(60);
    DragWindowBy(FStrip);
    auto* strip = new QHBoxLayout(FStrip);
    strip->setContentsMargins(20, 10, 20, 10);
    // The stretch puts the Done button at the right end of the strip.
    strip->addStretch(1);
    FDone = MakeDoneButton();
    strip->addWidget(FDone);
    root->addWidget(FStrip);

    connect(FSupport, &QAbstractButton::clicked, this,
            [] { QDesktopServices::openUrl(SupportAddress()); });
    connect(FDone, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TFormHelp::resizeEvent(QResizeEvent* event) {
    FXDialogForm::resizeEvent(event);
    const QRect client = contentsRect();
    // The title backdrop covers the full window width from the top down to where the contents
    // rectangle starts.
    FTitleMaterial->setGeometry(0, 0, width(), client.top());
    // It stops 61 px short of the client bottom, leaving the 60-px strip and the 1-px separator; a
    // 492-high client gives a 431-high backdrop.
    FContentMaterial->setGeometry(client.left(), client.top(), client.width(),
                                  client.height() - 61);
    // QRect::bottom is top + height − 1, so the strip backdrop ends on the last client row; with
    // top 0 and height 492 it covers rows 432 to 491, and row 431 is the separator.
    FStripMaterial->setGeometry(client.left(), client.bottom() - 59, client.width(), 60);
    // Lowered again after every resize so they stay at the bottom of the stacking order, under the
    // layout's widgets.
    for (FXBlurMaterial* material : FMaterials)
        material->lower();
}

} // namespace quillet
