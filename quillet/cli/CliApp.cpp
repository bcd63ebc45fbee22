/*
 * Runs one quillet-cli invocation as a plain function. RunCli parses the global words and answers
 * help, then offers the command to the online, catalogue and archive handlers in that order; each
 * handler returns -1 when the command is not its own. The data folder is resolved only after the
 * online handler declines, either from --data-dir or from the window program's own setup. Errors
 * become exit codes: UsageError gives 2 with a hint, and any other std::exception gives 1.
 */
#include "CliApp.h"

#include "ArchiveCommands.h"
#include "CatalogueCommands.h"
#include "CliArguments.h"
#include "OnlineCommands.h"
#include "common/Paths.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/FXAppManagerCore.h"

namespace quillet {

namespace {

// The data folder the window program uses, created like the window creates it.
QString DefaultDataFolder() {
    const FXAppManagerOptions options = FXAppManagerOptions::Quillet();
    FXAppManagerClass& manager = FXAppManagerClass::Instance();
    // Skipped when the manager is already set up, for example by an earlier RunCli call in the
    // same process, so the data structure is created only once.
    if (!manager.Initialized()) {
        options.Identify(manager);
        manager.CreateDataStructure(options.AppDataStructure);
    }
    return manager.GetAppData();
}

QString ErrorText(const std::exception& error) {
    // Own exceptions carry their text in message(); anything else falls back to what(), read as
    // UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

QString UsageText() {
    return QStringLiteral("Usage: quillet-cli [--data-dir DIR] [--json] COMMAND [ARGUMENTS]\n"
                          "\n"
                          "DIR is the catalogue's data folder (default: Quillet's own).\n"
                          "--json prints one JSON document instead of readable text.\n"
                          "\n"
                          "Catalogue:\n") +
           CatalogueCommandsUsage() + QStringLiteral("\nArchive:\n") + ArchiveCommandsUsage() +
           QStringLiteral("\nOnline look-ups:\n") + OnlineCommandsUsage();
}

int RunCli(const QStringList& words, QTextStream& out, QTextStream& err) {
    try {
        const TCliArguments args = TCliArguments::Parse(words);
        if (args.Help || args.Command == QLatin1String("help")) {
            out << UsageText();
            return 0;
        }
        if (args.Command.isEmpty())
            throw UsageError(QStringLiteral("No command given."));
        // Look-ups need no catalogue, so they run before the data folder is touched.
        const int online =
            RunOnlineCommand(QStringList{args.Command} + args.Rest, args.Json, out, err);
        if (online >= 0)
            return online;
        const QString dataFolder = args.DataDir.isEmpty()
                                       ? DefaultDataFolder()
                                       : IncludeTrailingPathDelimiter(args.DataDir);
        // A result of -1 from the catalogue handler means the command is not its own, so the
        // archive handler gets the same arguments next. A name that neither handler knows ends as
        // "Unknown command" with exit code 2.
        int code = RunCatalogueCommand(args, dataFolder, out, err);
        if (code < 0)
            code = RunArchiveCommand(args, dataFolder, out, err);
        if (code >= 0)
            return code;
        throw UsageError(QStringLiteral("Unknown command: %1").arg(args.Command));
    } catch (const UsageError& error) {
        err << "quillet-cli: " << error.message() << '\n'
            << "Run \"quillet-cli --help\" for the commands.\n";
        return 2;
    } catch (const std::exception& error) {
        err << "quillet-cli: " << ErrorText(error) << '\n';
        return 1;
    }
}

} // namespace quillet
