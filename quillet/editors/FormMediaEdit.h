#pragma once

#include "MediaEditChanges.h"
#include "MediaFileList.h"
#include "MediaPropertyTiles.h"
#include "YearLookup.h"
#include "uikit/FXDialogForm.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

class QMimeData;
class QStackedWidget;

namespace quillet {

class FXBlurMaterial;
class FXButton;
class FXEdit;
class FXLinearControlList;
class FXNumberEdit;
class FXRatingControl;
class FXScrollBox;
class FXScrollText;
class TItemLibrary;
class TItemMedia;
class TMediaCoverView;
class TMediaPropertyTile;

// What the media editor asks of the desktop: file and folder dialogs and opening a linked
// file. Replaceable so that tests never wait on a real dialog or start a program.
struct TMediaEditShell {
    // An existing picture file, or empty when cancelled. filter is in the windows' form.
    std::function<QString(QWidget* parent, const QString& filter)> OpenPicture;
    // Any number of existing files; empty when cancelled.
    std::function<QStringList(QWidget* parent)> OpenFiles;
    // An existing folder, or empty when cancelled.
    std::function<QString(QWidget* parent)> PickFolder;
    // Opens a file, folder or web address with the desktop's default program.
    std::function<void(const QString& text)> OpenItem;

    static TMediaEditShell Desktop();
};

// The modal editor of one media entry: title, genre, year, rating, cover, property values and
// linked files. It works on copies and applies them to Media only when the user confirms; the
// caller saves the entry's record afterwards. Applying writes or removes the cover file at once.
//
// Caller: set Media and MediaLibrary, ShowModal, then save when the result is mrOk (and, for an
// existing entry, SaveMediaChanges() is true); free the window.
class TFormMediaEdit : public FXDialogForm {
    Q_OBJECT
public:
    explicit TFormMediaEdit(QWidget* owner = nullptr);
    ~TFormMediaEdit() override;

    static QString DialogFilter();
    // The desktop services every editor uses; tests replace them.
    static TMediaEditShell& Shell();

    // Set by the caller before ShowModal; not owned.
    TItemMedia* Media = nullptr;
    TItemLibrary* MediaLibrary = nullptr;

    // Pending-change flags and whether the changes went into Media.
    TMediaEditChanges Changes;
    bool SaveMediaChanges() const { return Changes.SaveMediaChanges; }
    bool ChangesMade() const { return Changes.ChangesMade; }
    // Set once the window has agreed to close; a late year lookup then drops its answer.
    bool ThreadExpired() const { return yearState_->ThreadExpired; }

    const TMediaPropertyMap& PropsValues() const { return tiles_.PropsValues(); }
    const QStringList& FilesValues() const { return files_.Files(); }

    // Closes at once (result 0) when Media or MediaLibrary is not set.
    int ShowModal() override;

    void DoAddEditor(const QString& name, bool headerDefined, bool newValue);
    bool DoGetEditorExists(const QString& name) const;
    void DoDelete(const QString& name);
    void DoAddFile(const QString& file);
    void DoDeleteFile(const QString& file);
    void OnChangesMade();

    // The commands of the window's buttons.
    void AddNewProperty();
    void DeleteProperty(const QString& name);
    void BrowseCover();
    void RemoveCover();
    void PasteCover();
    // The title to look up and whether it is a TV show; false when there is no title.
    bool AskOnlineQuery(QString& title, bool& tvShow);
    void SearchCover();
    void SearchYear();
    void AddFiles();
    void AddURI();
    void AddFolder();
    // Files dropped from the file manager.
    void DropFiles(const QMimeData& dropped);
    void OpenFile(int index);
    void DeleteFile(int index);
    // "Done": applies the changes when there are any and closes with mrOk.
    void Done();
    // Applies the pending changes to Media.
    void ApplyChanges();
    // Shows the linked files (true) or the property tiles.
    void ShowLinkedFiles(bool on);

    // The controls, for the caller's tests.
    FXEdit* TitleEdit() const { return titleEdit_; }
    FXEdit* GenreEdit() const { return genreEdit_; }
    FXNumberEdit* YearEdit() const { return yearEdit_; }
    FXRatingControl* RatingControl() const { return rating_; }
    FXButton* RemoveCoverButton() const { return removeCover_; }
    FXButton* ViewToggle() const { return viewToggle_; }
    FXButton* DoneButton() const { return done_; }
    FXButton* CancelButton() const { return cancel_; }
    FXButton* AddPropertyButton() const { return addProperty_; }
    FXLinearControlList* FilesList() const { return filesList_; }
    FXScrollText* FileLine() const { return fileLine_; }
    const TGraphic& Cover() const { return cover_; }
    // Whether the header, cover column and bottom bar draw the translucent material.
    bool TranslucentPanels() const;
    // The edit of the tile with that name, or null.
    FXEdit* TileEdit(const QString& name) const;
    // The tile's delete button, or null (library properties have none).
    FXButton* TileDeleteButton(const QString& name) const;
    // Tile names in the order shown.
    QStringList TileNames() const;
    // The glyph and name the files list shows for row index.
    char16_t RowGlyph(int index) const;
    QString RowName(int index) const;
    // Year lookups still running, for tests.
    int RunningLookups() const { return yearState_->Running; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    // Scroll animation and translucent panels as the user's settings say.
    void ApplySettings();
    QWidget* BuildCoverColumn();
    QWidget* BuildFieldColumn();
    QWidget* BuildPropertiesView();
    QWidget* BuildFilesView();
    void LoadMedia();
    void SetCover(const TGraphic& cover);
    void UpdateFileCount();
    void UpdateFileLine();
    void CreateTileWidget(const QString& name, bool headerDefined, const QString& value);
    void LayoutTiles();
    void ApplyThemeColors();
    void AddPathsReportingDuplicates(const QStringList& paths);
    void Expire();

    TMediaPropertyTiles tiles_;
    TMediaFileList files_;
    TGraphic cover_;
    std::shared_ptr<TYearLookup::TState> yearState_;
    bool loading_ = false;
    bool ratingEdited_ = false;
    bool closingDone_ = false;

    QList<FXBlurMaterial*> panels_;
    TMediaCoverView* coverView_ = nullptr;
    FXButton* removeCover_ = nullptr;
    FXEdit* titleEdit_ = nullptr;
    FXEdit* genreEdit_ = nullptr;
    FXNumberEdit* yearEdit_ = nullptr;
    FXRatingControl* rating_ = nullptr;
    QStackedWidget* views_ = nullptr;
    FXScrollBox* propertyArea_ = nullptr;
    QWidget* tileHost_ = nullptr;
    FXButton* addProperty_ = nullptr;
    QWidget* addTile_ = nullptr;
    QMap<QString, TMediaPropertyTile*> tileWidgets_;
    FXLinearControlList* filesList_ = nullptr;
    FXScrollText* fileLine_ = nullptr;
    FXButton* viewToggle_ = nullptr;
    FXButton* cancel_ = nullptr;
    FXButton* done_ = nullptr;
};

} // namespace quillet
