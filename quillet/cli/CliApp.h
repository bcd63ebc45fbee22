#pragma once

#include <QStringList>
#include <QTextStream>

namespace quillet {

// quillet-cli without the process around it: words after the program name in, exit code
// out (0 done, 1 failed, 2 wrong usage). Tests call it directly.
int RunCli(const QStringList& words, QTextStream& out, QTextStream& err);

QString UsageText();

} // namespace quillet
