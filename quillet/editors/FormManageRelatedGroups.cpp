#include "FormManageRelatedGroups.h"

#include "FormFrame.h"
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

TFormManageRelatedGroups::TFormManageRelatedGroups(QWidget* parent, TCatalogue& catalogue,
                                                   TDisplayQuery* display, bool smoothScrolling)
    : FXDialogForm(parent), FCatalogue(catalogue), FManager(catalogue, display) {
    TFormFrame frame = TFormFrame::Build(this, TGroupManager::Caption(), TGroupManager::Heading(),
                                         TGroupManager::Description(), 884, 592);

    FList = new FXLinearControlList;
    FList->SetFullLine(true);
    FList->SetItemHeight(100);
    FList->SetSpacingRow(6);
    FList->SetCanDeselect(true);
    FList->SetEnableControlInteraction(true);
    FList->SetNoItemsOutputText(TGroupManager::EmptyText());
    FList->SetScrollAnimation(smoothScrolling);
    frame.Content->addWidget(FList, 1);

    const QString iconFont = ThemeManager().IconFont();
    FGlyph = new FXLabel(FXGlyphs::DrawText(iconFont, QString(QChar(0xF168))));
    FGlyph->setFont(FXGlyphs::Font(iconFont, 36));
    FGlyph->setAlignment(Qt::AlignCenter);
    FGlyph->setGeometry(15, 20, 60, 60);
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
    for (QWidget* control : {static_cast<QWidget*>(FGlyph), static_cast<QWidget*>(FName),
                             static_cast<QWidget*>(FCount), static_cast<QWidget*>(FDelete),
                             static_cast<QWidget*>(FOpen)})
        FList->AddControlToItem(control);

    FNewButton = MakeStripButton(QStringLiteral("New group"), u'\uE710');
    frame.StripLeft->addWidget(FNewButton);
    FDoneButton = MakeDoneButton();
    frame.StripRight->addWidget(FDoneButton);

    connect(FList, &FXDrawList::OnBeforeDrawItem, this,
            [this](FXDrawList*, int index, QRect rect, QPainter*) { FillRow(index, rect); });
    connect(FName, &FXLabel::Clicked, this, &TFormManageRelatedGroups::RenameGroup);
    connect(FDelete, &QAbstractButton::clicked, this, &TFormManageRelatedGroups::DeleteGroup);
    connect(FOpen, &QAbstractButton::clicked, this, &TFormManageRelatedGroups::OpenGroup);
    connect(FList, &FXDrawList::OnItemDoubleClick, this, &TFormManageRelatedGroups::OpenGroup);
    connect(FNewButton, &QAbstractButton::clicked, this, &TFormManageRelatedGroups::NewGroup);
    connect(FDoneButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });

    Refresh();
}

void TFormManageRelatedGroups::FillRow(int index, const QRect& rect) {
    const TItemRelationGroup* group = FCatalogue.GroupFind(FRows.value(index));
    if (group == nullptr)
        return;
    const int width = rect.width();
    FName->setText(group->Name());
    FName->setGeometry(90, 16, qMax(100, width - 230), 36);
    FCount->SetValue(QString::number(group->MediaCount()));
    FCount->setGeometry(90, 56, qMax(100, width - 230), 24);
    FDelete->setGeometry(width - 125, 30, 50, 40);
    FOpen->setGeometry(width - 65, 30, 50, 40);
}

void TFormManageRelatedGroups::Refresh(const QString& focusUUID) {
    FRows = FManager.Order();
    FList->SetItemCount(FRows.size());
    const int focus = FRows.indexOf(focusUUID);
    if (focus >= 0)
        FList->SetItemIndex(focus);
    FList->update();
}

QString TFormManageRelatedGroups::FocusedGroup() const {
    return FRows.value(FList->ItemIndex());
}

void TFormManageRelatedGroups::NewGroup() {
    QString name = TGroupManager::SuggestedName();
    if (!QuickInput(TGroupManager::CreateTitle(), TGroupManager::NamePrompt(), name))
        return;
    const QString id = FManager.Create(name);
    if (id.isEmpty())
        return;
    FChangesMade = true;
    Refresh(id);
}

void TFormManageRelatedGroups::RenameGroup() {
    const QString id = FocusedGroup();
    const TItemRelationGroup* group = FCatalogue.GroupFind(id);
    if (group == nullptr)
        return;
    QString name = group->Name();
    if (!QuickInput(TGroupManager::RenameTitle(), TGroupManager::NamePrompt(), name))
        return;
    if (!FManager.Rename(id, name))
        return;
    FChangesMade = true;
    Refresh(id);
}

void TFormManageRelatedGroups::DeleteGroup() {
    const QString id = FocusedGroup();
    const TItemRelationGroup* group = FCatalogue.GroupFind(id);
    if (group == nullptr)
        return;
    if (QuickQuestion(TGroupManager::DeleteQuestionTitle(group->Name()),
                      TGroupManager::DeleteQuestionText()) != mrYes)
        return;
    // Marked before the delete: a failed write may still have changed the catalogue.
    FChangesMade = true;
    FManager.Delete(id);
    Refresh();
}

void TFormManageRelatedGroups::OpenGroup() {
    const QString id = FocusedGroup();
    if (FCatalogue.GroupFind(id) == nullptr)
        return;
    FOpenedGroupUUID = id;
    SetModalResult(mrOk);
}

} // namespace quillet
