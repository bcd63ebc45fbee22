#pragma once

#include <QString>
#include <vector>

namespace quillet {

class TCatalogue;

struct TCatalogueProblem {
    enum class TKind { DamagedRecord, MissingReference, OrphanCover };
    TKind Kind;
    // The file concerned (the group's file for a missing reference).
    QString Path;
    QString Message;
};

// Reads every record of the catalogue's folders again, one by one, and lists what the start-up
// would silently pass over: records that fail to load (with the reader's message), group
// references to entries that do not exist, and covers whose entry file is gone. Reads only.
std::vector<TCatalogueProblem> CheckCatalogue(const TCatalogue& catalogue);

} // namespace quillet
