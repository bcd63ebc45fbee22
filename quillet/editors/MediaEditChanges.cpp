/*
 * Copies the editor's pending edits into an entry and clears the flag for each part it wrote.
 */
#include "MediaEditChanges.h"

#include "MediaFileList.h"
#include "MediaPropertyTiles.h"
#include "common/Exception.h"
#include "quillet/catalogue/ItemMedia.h"

namespace quillet {

QString TMediaEditChanges::Apply(TItemMedia& media, const TMediaEditFields& fields,
                                 const TGraphic& cover, const TMediaPropertyTiles& properties,
                                 const TMediaFileList& files) {
    // Set on every Apply, even one that changed nothing, so the caller saves the record.
    SaveMediaChanges = true;
    media.SetName(fields.Name);
    media.SetGenre(fields.Genre);
    media.SetYear(fields.Year);
    media.SetRating(fields.Rating);

    QString coverError;
    if (ChangedArt) {
        try {
            if (cover.IsEmpty())
                media.CoverClear();
            else
                media.CoverLoad(cover);
            // Cleared only on success. After a failed write ChangedArt stays set, so the next
            // Apply tries the cover again, while ChangesMade below is cleared either way.
            ChangedArt = false;
        } catch (const Exception& e) {
            coverError = e.message();
        } catch (const std::exception& e) {
            coverError = QString::fromUtf8(e.what());
        }
    }
    if (ChangedProps) {
        properties.ApplyTo(media);
        ChangedProps = false;
    }
    if (ChangedFiles) {
        files.ApplyTo(media);
        ChangedFiles = false;
    }
    ChangesMade = false;
    return coverError;
}

} // namespace quillet
