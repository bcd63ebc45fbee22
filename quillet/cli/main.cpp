/*
 * Hands the command-line words, minus the program path, to RunCli and flushes both streams before
 * returning its exit code.
 */
#include "CliApp.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = quillet::RunCli(words, out, err);
    out.flush();
    err.flush();
    return code;
}
