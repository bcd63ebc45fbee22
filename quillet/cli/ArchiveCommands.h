#pragma once

#include "CliArguments.h"

#include <QTextStream>

namespace quillet {

// "export ARCHIVE.zip" and "import ARCHIVE.zip" on the catalogue of dataFolder. -1 when
// args.Command is neither, else the exit code. Usage errors are raised as UsageError.
int RunArchiveCommand(const TCliArguments& args, const QString& dataFolder, QTextStream& out,
                      QTextStream& err);

QString ArchiveCommandsUsage();

} // namespace quillet
