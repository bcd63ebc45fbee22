#pragma once

#include <QString>

namespace quillet::bench {

// Writes a catalogue of entryCount entries spread over the seven default libraries below
// dataFolder, record files exactly as the program writes them (without waiting for the disk).
void GenerateCatalogue(const QString& dataFolder, int entryCount);

} // namespace quillet::bench
