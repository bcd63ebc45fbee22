#pragma once

#include "quillet/catalogue/Graphic.h"

#include <QString>
#include <cstdint>

namespace quillet {

class TItemMedia;
class TMediaFileList;
class TMediaPropertyTiles;

// The fixed fields as the editor's controls hold them.
struct TMediaEditFields {
    QString Name;
    QString Genre;
    std::uint16_t Year = 0;
    float Rating = 0;
};

// What the media editor has changed since it last applied, and how applying puts it into the
// entry. Only the cover is written to disk here; the caller saves the entry's record.
class TMediaEditChanges {
public:
    bool SaveMediaChanges = false;
    bool ChangesMade = false;
    bool ChangedArt = false;
    bool ChangedProps = false;
    bool ChangedFiles = false;

    // Puts the fields into the entry; the cover (written now, or removed when empty), the
    // property values and the linked files only when they changed. The other fields are applied
    // even when the cover cannot be written; its error message is returned (empty when none).
    QString Apply(TItemMedia& media, const TMediaEditFields& fields, const TGraphic& cover,
                  const TMediaPropertyTiles& properties, const TMediaFileList& files);
};

} // namespace quillet
