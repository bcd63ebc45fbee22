/*
 * Manages the catalogue's libraries on top of TFormRecordManager. One set of row controls is
 * created once and added to the list; FillRow, given a row index and its rectangle, refills and
 * places them. Each action works on FocusedRow's id and does nothing when that library is no
 * longer found. Create, rename and delete use the base class's Run helpers with a FManager call.
 * Icon and property edits open their own modal window, then mark the form changed and repaint the
 * list.
 */
#include "FormManageLibraries.h"

#include "FormEditList.h"
#include "FormPickIcon.h"
#include "uikit/FXButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXThemeManager.h"
#include "uikit/FXValueLabel.h"

namespace quillet {

TFormManageLibraries::TFormManageLibraries(QWidget* parent, TCatalogue& catalogue,
                                           TDisplayQuery* display, bool smoothScrolling)
    : TFormRecordManager(parent, TLibraryManager::Caption(), TLibraryManager::Caption(),
                         TLibraryManager::Description(), TLibraryManager::EmptyText(),
                         QStringLiteral("New library"), smoothScrolling),
      FCatalogue(catalogue), FManager(catalogue, display), FSmoothScrolling(smoothScrolling) {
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
    // Each pointer is cast to QWidget* so the initializer list has a single element type.
    for (QWidget* control : {static_cast<QWidget*>(FIcon), static_cast<QWidget*>(FName),
                             static_cast<QWidget*>(FCreated), static_cast<QWidget*>(FCount),
                             static_cast<QWidget*>(FProperties), static_cast<QWidget*>(FDelete)})
        List()->AddControlToItem(control);

    connect(FIcon, &FXLabel::Clicked, this, &TFormManageLibraries::ChangeIcon);
    connect(FName, &FXLabel::Clicked, this, &TFormManageLibraries::RenameLibrary);
    connect(FProperties, &FXLabel::Clicked, this, &TFormManageLibraries::EditProperties);
    connect(FDelete, &QAbstractButton::clicked, this, &TFormManageLibraries::DeleteLibrary);
    connect(NewButton(), &QAbstractButton::clicked, this, &TFormManageLibraries::NewLibrary);

    // Called last, once every row control exists and is connected.
    Refresh();
}

void TFormManageLibraries::FillRow(int index, const QRect& rect) {
    // value gives a default id for an index outside Rows, and a library not found leaves the
    // controls as they were.
    const TItemLibrary* library = FCatalogue.LibraryFind(Rows().value(index));
    if (library == nullptr)
        return;
    const int width = rect.width();
    // The text column starts at x 95 and leaves 290 px on the right, but is never under 100 px: an
    // 800-wide row gives 415, a 300-wide row gives 100.
    const int textWidth = qMax(100, width - 95 - 290);
    FIcon->setText(FXGlyphs::DrawText(ThemeManager().IconFont(), UserIconGlyph(library->Icon())));
    FName->setText(library->Name());
    FName->setGeometry(95, 10, textWidth, 34);
    FCreated->SetValue(DateTimeToShortDateText(library->CreationDate()));
    FCreated->setGeometry(95, 48, textWidth, 20);
    FCount->SetValue(QString::number(library->Media().size()));
    FCount->setGeometry(95, 70, textWidth, 20);
    FProperties->SetValue(TLibraryManager::PropertiesSummary(library->MediaProperties()));
    // On an 800-wide row the properties block spans x 520 to 719 and the delete button 735 to 784,
    // so the name column ending at 510 leaves a 10-px gap.
    FProperties->setGeometry(width - 280, 4, 200, 92);
    FDelete->setGeometry(width - 65, 30, 50, 40);
}

void TFormManageLibraries::NewLibrary() {
    // The base helper asks for the name and hands it to this lambda; the lambda's result from
    // FManager.Create goes back to the helper.
    RunCreate(TLibraryManager::CreateTitle(), TLibraryManager::NamePrompt(),
              TLibraryManager::SuggestedName(),
              [this](const QString& name) { return FManager.Create(name); });
}

void TFormManageLibraries::RenameLibrary() {
    const QString id = FocusedRow();
    // The old name is passed as the starting text of the rename prompt.
    if (const TItemLibrary* library = FCatalogue.LibraryFind(id))
        RunRename(id, TLibraryManager::RenameTitle(), TLibraryManager::NamePrompt(),
                  library->Name(),
                  [this, id](const QString& name) { return FManager.Rename(id, name); });
}

void TFormManageLibraries::ChangeIcon() {
    const QString id = FocusedRow();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    TFormPickIcon picker(this, FSmoothScrolling);
    picker.PreselectIcon(library->Icon());
    if (picker.ShowModal() != mrOk)
        return;
    // A failed icon change leaves the form unmarked and the list as drawn.
    if (!FManager.SetIcon(id, picker.PickedIcon()))
        return;
    MarkChanged();
    List()->update();
}

void TFormManageLibraries::EditProperties() {
    const QString id = FocusedRow();
    const TItemLibrary* library = FCatalogue.LibraryFind(id);
    if (library == nullptr)
        return;
    TFormEditList editor(this, FSmoothScrolling);
    // The disallowed values are set before the items, since SetItems leaves out the disallowed
    // values already set; in the other order the default properties would stay in the list.
    editor.SetItemsDisallowed(DefaultMediaProperties);
    editor.SetItems(library->MediaProperties());
    editor.SetUniqueValues(true);
    // Cancel keeps the library's properties as they were.
    if (editor.ShowModal() != mrOk)
        return;
    FManager.SetMediaProperties(id, editor.Items());
    MarkChanged();
    List()->update();
}

void TFormManageLibraries::DeleteLibrary() {
    const QString id = FocusedRow();
    if (const TItemLibrary* library = FCatalogue.LibraryFind(id))
        RunDelete(TLibraryManager::DeleteQuestionTitle(library->Name()),
                  TLibraryManager::DeleteQuestionText(), [this, id] { FManager.Delete(id); });
}

} // namespace quillet
