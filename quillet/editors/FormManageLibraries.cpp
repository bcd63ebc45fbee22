#include "FormManageLibraries.h"

#include "FormEditList.h"
#include "FormFrame.h"
#include "FormPickIcon.h"
#include "uikit/FXButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXThemeManager.h"
#include "uikit/FXValueLabel.h"
#include "uikit/QuickDialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet {

TFormManageLibraries::TFormManageLibraries(QWidget* parent, TCatalogue& catalogue,
                                           TDisplayQuery* display, bool smoothScrolling)
    : FXDialogForm(parent), FCatalogue(catalogue), FManager(catalogue, display),
      FSmoothScrolling(smoothScrolling) {
    TFormFrame frame =
        TFormFrame::Build(this, TLibraryManager::Caption(), TLibraryManager::Caption(),
                          TLibraryManager::Description(), 884, 592);

    FList = new FXLinearControlList;
    FList->SetFullLine(true);
    FList->SetItemHeight(100);
    FList->SetSpacingRow(6);
    FList->SetCanDeselect(true);
    FList->SetEnableControlInteraction(true);
    FList->SetNoItemsOutputText(TLibraryManager::EmptyText());
    FList->SetScrollAnimation(smoothScrolling);
    frame.Content->addWidget(FList, 1);

    FIcon = new FXLabel;
    FIcon->setFont(FXGlyphs::Font(ThemeManager().IconFont(), 40));
    FIcon->setAlignment(Qt::AlignCenter);
    FIcon->setGeometry(10, 10, 71, 80);
    FIcon->SetHoverOpaque(true);
    FIcon->setCursor(Qt::PointingHandCursor);
    FIcon->setToolTip(QStringLiteral("Change icon"));
    FName = new FXLabel;
    FName->SetPixelSize(22, QFont::DemiBold);
    FName->SetHoverOpaque(true);
    FName->setCursor(Qt::PointingHandCursor);
    FName->setToolTip(QStringLiteral("Rename"));
    FCreated = new FXValueLabel;
    FCreated->SetTitle(QStringLiteral("Created on"));
    FCreated->SetPixelSize(13);
    FCount = new FXValueLabel;
    FCount->SetTitle(QStringLiteral("Media count"));
    FCount->SetPixelSize(13);
    FProperties = new FXValueLabel;
    FProperties->SetTitle(QStringLiteral("&Media properties"));
    FProperties->SetFormat(QStringLiteral("%S:\r%S"));
    FProperties->SetPixelSize(12);
    FProperties->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FProperties->SetHoverOpaque(true);
    FProperties->setCursor(Qt::PointingHandCursor);
    FProperties->setToolTip(QStringLiteral("Edit the property list"));
    FDelete = new FXButton(QString(), QString(QChar(0xE74D)));
    FDelete->setToolTip(QStringLiteral("Delete library"));
    for (QWidget* control : {static_cast<QWidget*>(FIcon), static_cast<QWidget*>(FName),
                             static_cast<QWidget*>(FCreated), static_cast<QWidget*>(FCount),
                             static_cast<QWidget*>(FProperties), static_cast<QWidget*>(FDelete)})
        FList->AddControlToItem(control);

    FNewButton = MakeStripButton(QStringLiteral("New library"), u'\uE710');
    frame.StripLeft->addWidget(FNewButton);
    FDoneButton = MakeDoneButton();
    frame.StripRight->addWidget(FDoneButton);

    connect(FList, &FXDrawList::OnBeforeDrawItem, this,
            [this](FXDrawList*, int index, QRect rect, QPainter*) { FillRow(index, rect); });
    connect(FIcon, &FXLabel::Clicked, this, &TFormManageLibraries::ChangeIcon);
    connect(FName, &FXLabel::Clicked, this, &TFormManageLibraries::RenameLibrary);
    connect(FProperties, &FXLabel::Clicked, this, &TFormManageLibraries::EditProperties);
    connect(FDelete, &QAbstractButton::clicked, this, &TFormManageLibraries::DeleteLibrary);
    connect(FNewButton, &QAbstractButton::clicked, this, &TFormManageLibraries::NewLibrary);
    connect(FDoneButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });

    Refresh();
}

void TFormManageLibraries::FillRow(int index, const QRect& rect) {
    const TItemLibrary* library = FCatalogue.LibraryFind(FRows.value(index));
    if (library == nullptr)
        return;
    const int width = rect.width();
    const int textWidth = qMax(100, width - 95 - 290);
    FIcon->setText(FXGlyphs::DrawText(ThemeManager().IconFont(), UserIconGlyph(library->Icon())));
    FName->setText(library->Name());
    FName->setGeometry(95, 10, textWidth, 34);
    FCreated->SetValue(DateTimeToShortDateText(library->CreationDate()));
    FCreated->setGeometry(95, 48, textWidth, 20);
    FCount->SetValue(QString::number(library->Media().size()));
    FCount->setGeometry(95, 70, textWidth, 20);
    FProperties->SetValue(TLibraryManager::PropertiesSummary(library->MediaProperties()));
    FProperties->setGeometry(width - 280, 4, 200, 92);
    FDelete->setGeometry(width - 65, 30, 50, 40);
}

void TFormManageLibraries::Refresh(const QString& focusUUID) {
    FRows = FManager.Order();
    FList->SetItemCount(FRows.size());
    const int focus = FRows.indexOf(focusUUID);
    if (focus >= 0)
        FList->SetItemIndex(focus);
    FList->update();
}

QString TFormManageLibraries::FocusedLibrary() const {
    return FRows.value(FList->ItemIndex());
}

void TFormManageLibraries::NewLibrary() {
    QString name = TLibraryManager::SuggestedName();
    if (!QuickInput(TLibraryManager::CreateTitle(), TLibraryManager::NamePrompt(), name))
        return;
    const QString id = FManager.Create(name);
    if (id.isEmpty())
        return;
    FChangesMade = true;
    Refresh(id);
}

void TFormManageLibraries::RenameLibrary() {
    const QString id = FocusedLibrary();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    QString name = library->Name();
    if (!QuickInput(TLibraryManager::RenameTitle(), TLibraryManager::NamePrompt(), name))
        return;
    if (!FManager.Rename(id, name))
        return;
    FChangesMade = true;
    Refresh(id);
}

void TFormManageLibraries::ChangeIcon() {
    const QString id = FocusedLibrary();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    TFormPickIcon picker(this, FSmoothScrolling);
    picker.PreselectIcon(library->Icon());
    if (picker.ShowModal() != mrOk)
        return;
    if (!FManager.SetIcon(id, picker.PickedIcon()))
        return;
    FChangesMade = true;
    FList->update();
}

void TFormManageLibraries::EditProperties() {
    const QString id = FocusedLibrary();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    TFormEditList editor(this, FSmoothScrolling);
    editor.SetItemsDisallowed(DefaultMediaProperties);
    editor.SetItems(library->MediaProperties());
    editor.SetUniqueValues(true);
    if (editor.ShowModal() != mrOk)
        return;
    FManager.SetMediaProperties(id, editor.Items());
    FChangesMade = true;
    FList->update();
}

void TFormManageLibraries::DeleteLibrary() {
    const QString id = FocusedLibrary();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    if (QuickQuestion(TLibraryManager::DeleteQuestionTitle(library->Name()),
                      TLibraryManager::DeleteQuestionText()) != mrYes)
        return;
    // Marked before the delete: a failed removal may still have changed the catalogue.
    FChangesMade = true;
    FManager.Delete(id);
    Refresh();
}

} // namespace quillet
