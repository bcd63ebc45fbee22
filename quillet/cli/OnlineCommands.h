#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quillet {

// Runs an online command. args are the words after the global options, args[0] the command.
// Returns -1 when the command is not an online one, else the exit code: 0 done, 1 the request
// failed (the service's message went to err), 2 wrong usage. With json, stdout gets exactly one
// JSON document.
int RunOnlineCommand(const QStringList& args, bool json, QTextStream& out, QTextStream& err);

// The usage lines of the online commands, each ending in a line break.
QString OnlineCommandsUsage();

} // namespace quillet
