/*
 * Builds the icon picker. The constructor copies every library icon whose code is not U+0000 into
 * FIcons, and the list's row count follows that vector, so row indexes and vector indexes match.
 * One shared glyph label and one shared name label are refilled and repositioned for each cell
 * just before it is drawn. Done is enabled only by the user's own selection, and PickedIcon maps
 * the focused row back to its icon.
 */
#include "FormPickIcon.h"

#include "FormFrame.h"
#include "uikit/FXButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet {

TFormPickIcon::TFormPickIcon(QWidget* parent, bool smoothScrolling) : FXDialogForm(parent) {
    // Dropping the U+0000 entry lets PickedIcon return U+0000 to mean that nothing is focused.
    for (const TUserIconInfo& info : UserIcons)
        if (info.Icon != u'\0')
            FIcons.push_back(info);

    TFormFrame frame = TFormFrame::Build(this, QStringLiteral("Pick Icon"),
                                         QStringLiteral("Pick icon"), QString(), 484, 492);
    frame.Description->hide();

    FList = new FXLinearControlList;
    FList->SetItemWidth(100);
    FList->SetItemHeight(120);
    FList->SetSpacingRow(6);
    FList->SetSpacingColumn(6);
    FList->SetJustifyContent(FXContentJustify::Stretch);
    FList->SetNoItemsOutputText(QStringLiteral("No icons to display"));
    FList->SetScrollAnimation(smoothScrolling);
    frame.Content->addWidget(FList, 1);

    const QString iconFont = ThemeManager().IconFont();
    FGlyph = new FXLabel;
    FGlyph->setFont(FXGlyphs::Font(iconFont, 40));
    FGlyph->setAlignment(Qt::AlignCenter);
    FName = new FXLabel;
    FName->SetPixelSize(13);
    FName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FName->setWordWrap(true);
    FList->AddControlToItem(FGlyph);
    FList->AddControlToItem(FName);
    connect(FList, &FXDrawList::OnBeforeDrawItem, this,
            [this, iconFont](FXDrawList*, int index, QRect rect, QPainter*) {
                // Rows outside FIcons are skipped, and the labels keep their last text.
                if (index < 0 || index >= int(FIcons.size()))
                    return;
                const TUserIconInfo& info = FIcons[size_t(index)];
                FGlyph->setText(FXGlyphs::DrawText(iconFont, UserIconGlyph(info.Icon)));
                FGlyph->setGeometry(0, 10, rect.width(), 60);
                FName->setText(UserIconName(info.Icon));
                FName->setGeometry(4, 74, rect.width() - 8, rect.height() - 78);
            });

    FCancelButton = MakeStripButton(QStringLiteral("Cancel"), u'\uE711');
    frame.StripLeft->addWidget(FCancelButton);
    FDoneButton = MakeDoneButton();
    FDoneButton->setEnabled(false);
    frame.StripRight->addWidget(FDoneButton);
    connect(FCancelButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(FDoneButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(FList, &FXDrawList::OnItemSelect, this, [this] {
        if (!FPreselecting)
            FDoneButton->setEnabled(FList->SelectedItemCount() > 0);
    });

    FList->SetItemCount(int(FIcons.size()));
}

void TFormPickIcon::PreselectIcon(TUserIcon icon) {
    int found = -1;
    // The whole vector is scanned, so with duplicates the last match wins. When the icon is
    // absent, found stays -1 and is passed on as is, so nothing is focused.
    for (size_t i = 0; i < FIcons.size(); ++i)
        if (FIcons[i].Icon == icon)
            found = int(i);
    // With the flag set, the OnItemSelect handler leaves Done's state unchanged while this
    // selection is made.
    FPreselecting = true;
    FList->SetItemIndex(found);
    FPreselecting = false;
}

TUserIcon TFormPickIcon::PickedIcon() const {
    const int index = FList->ItemIndex();
    // An out-of-range or negative index gives U+0000, the same value as no selection.
    if (index < 0 || index >= int(FIcons.size()))
        return u'\0';
    return FIcons[size_t(index)].Icon;
}

} // namespace quillet
