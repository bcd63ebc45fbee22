/*
 * Builds the relation-group manager on top of the shared record-manager form. The constructor
 * creates one row template of controls that the list reuses for every row, and FillRow moves and
 * refills them for the row being painted, looking the group up in the catalogue by the row's id.
 * The row actions read the focused row's id, check that the group still exists, and pass the work
 * to the group manager through the base's RunCreate, RunRename and RunDelete helpers. Opening a
 * group stores its id and ends the modal loop with OK.
 */
#include "FormManageRelatedGroups.h"

#include "uikit/FXButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXThemeManager.h"
#include "uikit/FXValueLabel.h"

namespace quillet {

// The base form takes its texts from TGroupManager, and FManager gets the display so that a delete
// can rebuild the view of that group.
TFormManageRelatedGroups::TFormManageRelatedGroups(QWidget* parent, TCatalogue& catalogue,
                                                   TDisplayQuery* display, bool smoothScrolling)
    : TFormRecordManager(parent, TGroupManager::Caption(), TGroupManager::Heading(),
                         TGroupManager::Description(), TGroupManager::EmptyText(),
                         QStringLiteral("New group"), smoothScrolling),
      FCatalogue(catalogue), FManager(catalogue, display) {
    const QString iconFont = ThemeManager().IconFont();
    // The glyph is the same for every row, so it is sized and placed once here and FillRow never
    // touches it.
    auto* glyph = new FXLabel(FXGlyphs::DrawText(iconFont, QString(QChar(0xF168))));
    glyph->setFont(FXGlyphs::Font(iconFont, 36));
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setGeometry(15, 20, 60, 60);
    FName = new FXLabel;
    FName->SetPixelSize(22, QFont::DemiBold);
    FName->SetHoverOpaque(true);
    FName->setCursor(Qt::PointingHandCursor);
    FName->setToolTip(QStringLiteral("Rename"));
    FCount = new FXValueLabel;
    FCount->SetTitle(QStringLiteral("Media count"));
    FCount->SetPixelSize(14);
    FDelete = new FXButton(QString(), QString(QChar(0xE74D)));
    FDelete->setToolTip(QStringLiteral("Delete group"));
    FOpen = new FXButton(QString(), QString(QChar(0xE76C)));
    FOpen->SetKind(FXButtonKind::Accent);
    FOpen->setToolTip(QStringLiteral("Open group"));
    // These five controls make up the one template that the list lays over each row it draws.
    for (QWidget* control :
         {static_cast<QWidget*>(glyph), static_cast<QWidget*>(FName), static_cast<QWidget*>(FCount),
          static_cast<QWidget*>(FDelete), static_cast<QWidget*>(FOpen)})
        List()->AddControlToItem(control);

    connect(FName, &FXLabel::Clicked, this, &TFormManageRelatedGroups::RenameGroup);
    connect(FDelete, &QAbstractButton::clicked, this, &TFormManageRelatedGroups::DeleteGroup);
    connect(FOpen, &QAbstractButton::clicked, this, &TFormManageRelatedGroups::OpenGroup);
    connect(List(), &FXDrawList::OnItemDoubleClick, this, &TFormManageRelatedGroups::OpenGroup);
    connect(NewButton(), &QAbstractButton::clicked, this, &TFormManageRelatedGroups::NewGroup);
    // Refresh runs last, once every template control exists and is wired, because FillRow writes
    // to them.
    Refresh();
}

void TFormManageRelatedGroups::FillRow(int index, const QRect& rect) {
    // An id that no longer names a group returns early and leaves the template as the previous row
    // set it.
    const TItemRelationGroup* group = FCatalogue.GroupFind(Rows().value(index));
    if (group == nullptr)
        return;
    const int width = rect.width();
    FName->setText(group->Name());
    // Text and count are inset 230 px from the right for the two buttons and never go below 100
    // px. At width 500 they are 270 wide, Delete sits at x 375 and Open at x 435.
    FName->setGeometry(90, 16, qMax(100, width - 230), 36);
    FCount->SetValue(QString::number(group->MediaCount()));
    FCount->setGeometry(90, 56, qMax(100, width - 230), 24);
    FDelete->setGeometry(width - 125, 30, 50, 40);
    FOpen->setGeometry(width - 65, 30, 50, 40);
}

void TFormManageRelatedGroups::NewGroup() {
    RunCreate(TGroupManager::CreateTitle(), TGroupManager::NamePrompt(),
              TGroupManager::SuggestedName(),
              [this](const QString& name) { return FManager.Create(name); });
}

// The id is captured by value, so the rename applies to the row that was focused when it was asked
// for.
void TFormManageRelatedGroups::RenameGroup() {
    const QString id = FocusedRow();
    if (const TItemRelationGroup* group = FCatalogue.GroupFind(id))
        RunRename(id, TGroupManager::RenameTitle(), TGroupManager::NamePrompt(), group->Name(),
                  [this, id](const QString& name) { return FManager.Rename(id, name); });
}

void TFormManageRelatedGroups::DeleteGroup() {
    const QString id = FocusedRow();
    if (const TItemRelationGroup* group = FCatalogue.GroupFind(id))
        RunDelete(TGroupManager::DeleteQuestionTitle(group->Name()),
                  TGroupManager::DeleteQuestionText(), [this, id] { FManager.Delete(id); });
}

// This also runs on a double-click. For a missing group it keeps the window open and leaves
// FOpenedGroupUUID unchanged.
void TFormManageRelatedGroups::OpenGroup() {
    const QString id = FocusedRow();
    if (FCatalogue.GroupFind(id) == nullptr)
        return;
    FOpenedGroupUUID = id;
    SetModalResult(mrOk);
}

} // namespace quillet
