/*
 * Builds the modal settings page and saves each choice to the settings manager as soon as the user
 * makes it, so Done only closes the window. The constructor lays out the controls, fills them from
 * the current settings and only then connects their handlers. The file dialogs, the restart and
 * the close go through replaceable function members, so ExportDatabase and ImportDatabase can run
 * without real dialogs or processes. Tell shows each message and also records it in LastMessage.
 */
#include "FormSettings.h"

#include "FormFrame.h"
#include "common/Exception.h"
#include "quillet/catalogue/CatalogueArchive.h"
#include "quillet/catalogue/ItemMedia.h"
#include "uikit/FXButton.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXLabel.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXSelector.h"
#include "uikit/FXThemeManager.h"
#include "uikit/QuickDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

namespace quillet {

namespace {

FXLabel* SectionHeading(const QString& text) {
    auto* label = new FXLabel(text);
    label->SetPixelSize(22, QFont::DemiBold);
    return label;
}

FXLabel* SettingLabel(const QString& text) {
    auto* label = new FXLabel(text);
    label->SetPixelSize(15);
    return label;
}

} // namespace

TFormSettings::TFormSettings(QWidget* parent, TQuilletSettingsManager& settings,
                             const QString& databaseFolder)
    : FXDialogForm(parent), FSettings(settings), FDatabaseFolder(databaseFolder) {
    TFormFrame frame =
        TFormFrame::Build(this, QStringLiteral("Settings"), QStringLiteral("Settings"),
                          QStringLiteral("Change program settings to your liking"), 884, 592);

    // The scroll animation is set once, from the setting as it stood when the window opened;
    // ticking the check box later does not change this box.
    FScroll = new FXScrollBox;
    FScroll->setWidgetResizable(true);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->SetScrollAnimation(settings.SmoothScrolling());
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 10, 10);
    layout->setSpacing(10);
    FScroll->setWidget(page);
    FScroll->viewport()->setAutoFillBackground(false);
    frame.Content->addWidget(FScroll, 1);

    layout->addWidget(SectionHeading(QStringLiteral("General")));
    layout->addWidget(SettingLabel(QStringLiteral("App theme")));
    FTheme = new FXSelector;
    // The selected index is read as an FXDarkSetting value: it is set from int(DarkThemeMode()),
    // and ThemeSelected casts it back, so these three items must stay in the enum's order.
    FTheme->SetItems({QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    FTheme->setFixedSize(400, 36);
    layout->addWidget(FTheme);

    layout->addSpacing(10);
    layout->addWidget(SectionHeading(QStringLiteral("Performance")));
    FTranslucency = new FXCheckBox(QStringLiteral("Enable translucent-blur effects"));
    FTranslucency->setCheckable(true);
    layout->addWidget(FTranslucency);
    FSmoothScrolling =
        new FXCheckBox(QStringLiteral("Enable smooth scrolling for all views (slow)"));
    FSmoothScrolling->setCheckable(true);
    layout->addWidget(FSmoothScrolling);

    layout->addSpacing(6);
    layout->addWidget(SettingLabel(QStringLiteral("Default sort type")));
    auto* sortRow = new QHBoxLayout;
    sortRow->setSpacing(8);
    FSort = new FXButton;
    FSort->setFixedSize(200, 36);
    FSortMenu = new FXPopupMenu(this);
    // Each radio item captures its own index i. ShowSort later matches FSortMenu->actions() by
    // position, which holds while this loop adds the menu's only actions, in
    // DefaultMediaProperties order.
    for (int i = 0; i < DefaultMediaProperties.size(); ++i) {
        QAction* item = FSortMenu->AddRadioItem(DefaultMediaProperties.at(i), false);
        connect(item, &QAction::triggered, this, [this, i] { SortChosen(i); });
    }
    FSort->SetDropDownMenu(FSortMenu);
    // The clear button has a glyph and a tooltip only; it chooses -1, which is saved as an empty
    // default sort.
    FSortClear = new FXButton(QString(), QString(QChar(0xE72C)));
    FSortClear->setFixedSize(60, 36);
    FSortClear->setToolTip(QStringLiteral("Do not sort"));
    sortRow->addWidget(FSort);
    sortRow->addWidget(FSortClear);
    sortRow->addStretch(1);
    layout->addLayout(sortRow);

    layout->addSpacing(6);
    layout->addWidget(SettingLabel(QStringLiteral("Export & import database")));
    auto* archiveRow = new QHBoxLayout;
    archiveRow->setSpacing(8);
    // A little wider than the drawn 200 so the captions fit the kit's font whole.
    FExport = new FXButton(QStringLiteral("Export database..."), QString(QChar(0xEDE1)));
    FExport->setFixedSize(230, 36);
    FImport = new FXButton(QStringLiteral("Import database..."), QString(QChar(0xE8B5)));
    FImport->setFixedSize(230, 36);
    archiveRow->addWidget(FExport);
    archiveRow->addWidget(FImport);
    archiveRow->addStretch(1);
    layout->addLayout(archiveRow);
    layout->addStretch(1);

    FDone = MakeDoneButton();
    frame.StripRight->addWidget(FDone);

    // Filled before the handlers are connected: opening the window changes nothing.
    FTheme->SetAnimated(false);
    FTheme->SetSelectedItem(int(ThemeManager().DarkThemeMode()));
    FTheme->SetAnimated(true);
    FTranslucency->setChecked(settings.TranslucentEffects());
    FSmoothScrolling->setChecked(settings.SmoothScrolling());
    // indexOf answers -1 for a stored sort that is not in the list, so the button then shows "Do
    // not sort".
    ShowSort(int(DefaultMediaProperties.indexOf(settings.DefaultSort())));

    connect(FTheme, &FXSelector::Changed, this, &TFormSettings::ThemeSelected);
    connect(FTranslucency, &QAbstractButton::clicked, this, &TFormSettings::TranslucencyClicked);
    connect(FSmoothScrolling, &QAbstractButton::clicked, this,
            &TFormSettings::SmoothScrollingClicked);
    connect(FSortClear, &QAbstractButton::clicked, this, [this] { SortChosen(-1); });
    connect(FExport, &QAbstractButton::clicked, this, &TFormSettings::ExportDatabase);
    connect(FImport, &QAbstractButton::clicked, this, &TFormSettings::ImportDatabase);
    connect(FDone, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });

    AskExportFileName = [this](const QString& proposedName) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export database"),
                                            QDir::home().filePath(proposedName), ArchiveFilter());
    };
    AskImportFileName = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Import database"),
                                            QDir::homePath(), ArchiveFilter());
    };
    // The new copy gets RestartArgument so it may start while this copy still runs; startDetached
    // answers false when the process could not be started.
    StartNewInstance = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {RestartArgument()});
    };
    CloseProgram = [] {
        // After the modal loops have ended, so every window closes as it normally would.
        QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
    };
}

// Title and text are joined on two lines, so "Error" and "Failed..." become "Error\nFailed...".
// They are recorded before the message is shown.
void TFormSettings::Tell(const QString& title, const QString& text) {
    FLastMessage = title + QLatin1Char('\n') + text;
    QuickMessage(title, text);
}

// An index outside 0..ForceDark is ignored. A valid one goes to the theme manager first, and the
// value saved is read back from it, so the setting stores what the manager holds.
void TFormSettings::ThemeSelected(int index) {
    if (index < 0 || index > int(FXDarkSetting::ForceDark))
        return;
    ThemeManager().SetDarkThemeMode(FXDarkSetting(index));
    FSettings.SetTheme(ThemeManager().DarkThemeMode());
}

// Saved at once; nothing here applies it to the running program, so the user is told to restart.
void TFormSettings::TranslucencyClicked(bool checked) {
    FSettings.SetTranslucentEffects(checked);
    Tell(QStringLiteral("Restart required"),
         QStringLiteral("You will need to restart the software for the changes to "
                        "apply properly."));
}

void TFormSettings::SmoothScrollingClicked(bool checked) {
    FSettings.SetSmoothScrolling(checked);
    Tell(QStringLiteral("Restart required"),
         QStringLiteral("You will need to restart the software for the changes to "
                        "apply properly."));
}

// ShowSort turns an out-of-range index into -1 before anything is saved. With five properties,
// SortChosen(7) and SortChosen(-1) both store an empty default sort.
void TFormSettings::SortChosen(int index) {
    ShowSort(index);
    FSettings.SetDefaultSort(FSortIndex < 0 ? QString() : DefaultMediaProperties.at(FSortIndex));
}

// Keeps FSortIndex, the single checked menu item and the button caption in step. The index becomes
// -1 unless it falls inside DefaultMediaProperties.
void TFormSettings::ShowSort(int index) {
    FSortIndex = index >= 0 && index < DefaultMediaProperties.size() ? index : -1;
    const QList<QAction*> items = FSortMenu->actions();
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setChecked(i == FSortIndex);
    FSort->setText(FSortIndex < 0 ? QStringLiteral("Do not sort")
                                  : DefaultMediaProperties.at(FSortIndex));
}

// An empty name from the dialog cancels the export. Only Exception is caught and reported here.
void TFormSettings::ExportDatabase() {
    const QString target = AskExportFileName(ExportFileNameProposal(QDate::currentDate()));
    if (target.isEmpty())
        return;
    try {
        ExportCatalogue(FDatabaseFolder, target);
    } catch (const Exception& e) {
        Tell(QStringLiteral("Error"),
             QStringLiteral("Failed to export database. %1").arg(e.message()));
    }
}

// The steps run in order: pick the file, confirm, import, note the backup, tell the user, restart,
// close. A cancelled pick or a refused confirmation returns before anything is read, and a failed
// import reports the reader's message and leaves the window open.
void TFormSettings::ImportDatabase() {
    const QString source = AskImportFileName();
    if (source.isEmpty())
        return;
    if (QuickQuestion(
            QStringLiteral("Are you sure? This will erase the current database"),
            QStringLiteral("Are you REALLY sure? The currently loaded database will be erased "
                           "to load the one you selected. It's reccomended you have made a "
                           "backup first.")) != mrYes)
        return;
    TCatalogueImport import;
    try {
        import = ImportCatalogue(source, FDatabaseFolder);
    } catch (const Exception& e) {
        Tell(QStringLiteral("Error"),
             QStringLiteral("Failed to parse new database. %1").arg(e.message()));
        return;
    }
    // The replaced catalogue is kept until the restarted program has loaded the new one;
    // without the note the backup simply stays.
    if (!import.BackupFolder.isEmpty()) {
        // If the backup note cannot be written, the failure is only logged; the import has already
        // succeeded, so the restart goes ahead.
        try {
            MarkImportBackupPending(FDatabaseFolder, import.BackupFolder);
        } catch (const Exception& e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }
    Tell(QStringLiteral("Success"),
         QStringLiteral("The application will now restart to load the new database."));
    // This copy still closes even when the new one could not start; the message asks the user to
    // start it by hand.
    if (!StartNewInstance())
        Tell(QStringLiteral("Error"),
             QStringLiteral("The application could not restart itself. Start it again "
                            "to load the new database."));
    // The modal result is set first, so the dialog's loop ends before the close that CloseProgram
    // queues.
    SetModalResult(mrOk);
    // The catalogue in memory is the replaced one; nothing may write it into the new folder.
    CloseProgram();
}

} // namespace quillet
