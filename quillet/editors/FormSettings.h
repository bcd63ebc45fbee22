#pragma once

#include "quillet/shell/QuilletSettingsManager.h"
#include "uikit/FXDialogForm.h"

#include <functional>

namespace quillet {

class FXButton;
class FXCheckBox;
class FXPopupMenu;
class FXScrollBox;
class FXSelector;

// The modal settings window: theme (applied at once), translucency and smooth scrolling (after
// a restart), the default sort, and export and import of the whole catalogue.
class TFormSettings : public FXDialogForm {
    Q_OBJECT
public:
    TFormSettings(QWidget* parent, TQuilletSettingsManager& settings,
                  const QString& databaseFolder);

    // Where the export goes, given the proposed file name; empty cancels. A file-save dialog
    // unless replaced.
    std::function<QString(const QString& proposedName)> AskExportFileName;
    // Which archive to import; empty cancels. A file-open dialog unless replaced.
    std::function<QString()> AskImportFileName;
    // Starts a new copy of the program beside this one; false when it could not be started.
    std::function<bool()> StartNewInstance;
    // Ends this copy once the new one runs.
    std::function<void()> CloseProgram;

    // The handlers, also run by the controls.
    void ThemeSelected(int index);
    void TranslucencyClicked(bool checked);
    void SmoothScrollingClicked(bool checked);
    // -1 for none.
    void SortChosen(int index);
    void ExportDatabase();
    void ImportDatabase();

    FXSelector* ThemeSelector() const { return FTheme; }
    FXCheckBox* TranslucencyBox() const { return FTranslucency; }
    FXCheckBox* SmoothScrollingBox() const { return FSmoothScrolling; }
    FXButton* SortButton() const { return FSort; }
    FXPopupMenu* SortMenu() const { return FSortMenu; }
    FXButton* SortClearButton() const { return FSortClear; }
    FXButton* ExportButton() const { return FExport; }
    FXButton* ImportButton() const { return FImport; }
    FXButton* DoneButton() const { return FDone; }
    FXScrollBox* ScrollArea() const { return FScroll; }
    // The title and text, on two lines, of the last message the window showed.
    const QString& LastMessage() const { return FLastMessage; }

    static QString ArchiveFilter() {
        return QStringLiteral("Zipped Archives (*.zip);;All Files (*)");
    }
    // The argument the restarted copy gets, so it may start while this one closes.
    static QString RestartArgument() { return QStringLiteral("-override-single-instance"); }

private:
    void ShowSort(int index);
    void Tell(const QString& title, const QString& text);

    TQuilletSettingsManager& FSettings;
    QString FDatabaseFolder;
    int FSortIndex = -1;
    QString FLastMessage;
    FXScrollBox* FScroll = nullptr;
    FXSelector* FTheme = nullptr;
    FXCheckBox* FTranslucency = nullptr;
    FXCheckBox* FSmoothScrolling = nullptr;
    FXButton* FSort = nullptr;
    FXPopupMenu* FSortMenu = nullptr;
    FXButton* FSortClear = nullptr;
    FXButton* FExport = nullptr;
    FXButton* FImport = nullptr;
    FXButton* FDone = nullptr;
};

} // namespace quillet
