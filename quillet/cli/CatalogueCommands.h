#pragma once

#include "CliArguments.h"

#include <QTextStream>

namespace quillet {

// The commands on the catalogue of dataFolder. -1 when args.Command is not one of them, else
// the exit code. Usage errors are raised as UsageError.
int RunCatalogueCommand(const TCliArguments& args, const QString& dataFolder, QTextStream& out,
                        QTextStream& err);

QString CatalogueCommandsUsage();

} // namespace quillet
