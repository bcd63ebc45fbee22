/*
 * Splits a command line at two levels. TCliArguments::Parse takes global options up to the first
 * other word, makes that word the command and keeps the rest. TCommandLine then parses those
 * remaining words for one command against its declared option list, sorting them into positional
 * words and named values. Both levels report misuse as UsageError. IntegerValue and FloatValue
 * read a stored value with a range or number check.
 */
#include "CliArguments.h"

#include <QLocale>

namespace quillet {

TCliArguments TCliArguments::Parse(const QStringList& words) {
    TCliArguments result;
    qsizetype i = 0;
    for (; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("--data-dir")) {
            if (i + 1 >= words.size())
                throw UsageError(QStringLiteral("--data-dir needs a folder."));
            result.DataDir = words[++i];
        } else if (word.startsWith(QLatin1String("--data-dir="))) {
            result.DataDir = word.mid(11);
        } else if (word == QLatin1String("--json")) {
            result.Json = true;
        } else if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            result.Help = true;
        } else if (word.startsWith(QLatin1Char('-')) && word.size() > 1) {
            throw UsageError(QStringLiteral("Unknown option: %1").arg(word));
        } else {
            break;
        }
    }
    if (i < words.size())
        result.Command = words[i++];
    bool optionsEnded = false;
    // After the command, "--json" is still taken as the global flag until a "--" appears. From
    // then on "--" itself and every later word stay in Rest, so "list -- --json" keeps "--json" as
    // an argument.
    for (; i < words.size(); ++i) {
        if (words[i] == QLatin1String("--"))
            optionsEnded = true;
        if (!optionsEnded && words[i] == QLatin1String("--json"))
            result.Json = true;
        else
            result.Rest.append(words[i]);
    }
    // Catches a "--data-dir" whose folder word was empty, such as --data-dir "".
    if (result.DataDir.isEmpty() && words.contains(QLatin1String("--data-dir")))
        throw UsageError(QStringLiteral("--data-dir needs a folder."));
    return result;
}

TCommandLine::TCommandLine(const QStringList& words, std::initializer_list<TCliOption> options,
                           int minPositional, int maxPositional) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Only words starting with "--" are options here, so "-x" or "-5" counts as a positional
        // word.
        if (optionsEnded || !word.startsWith(QLatin1String("--"))) {
            positional_.append(word);
            continue;
        }
        QString name = word;
        QString inlineValue;
        bool hasInline = false;
        // "--year=2020" splits at the first '=' into the name "--year" and the value "2020".
        if (const qsizetype eq = word.indexOf(QLatin1Char('=')); eq > 0) {
            name = word.left(eq);
            inlineValue = word.mid(eq + 1);
            hasInline = true;
        }
        const TCliOption* option = nullptr;
        for (const TCliOption& candidate : options)
            if (candidate.Name == name)
                option = &candidate;
        if (!option)
            throw UsageError(QStringLiteral("Unknown option: %1").arg(name));
        // A repeatable option collects every value in order, read back with Values(); any other
        // option fails on its second use.
        if (values_.contains(name) && !option->Repeatable)
            throw UsageError(QStringLiteral("%1 may be given only once.").arg(name));
        QString value;
        if (option->TakesValue) {
            if (hasInline)
                value = inlineValue;
            else if (i + 1 < words.size())
                value = words[++i];
            else
                throw UsageError(QStringLiteral("%1 needs a value.").arg(name));
        } else if (hasInline) {
            throw UsageError(QStringLiteral("%1 takes no value.").arg(name));
        }
        // A flag stores an empty string, so Has() sees it while Value() returns "".
        values_[name].append(value);
    }
    if (positional_.size() < minPositional)
        throw UsageError(QStringLiteral("Missing arguments."));
    if (positional_.size() > maxPositional)
        throw UsageError(QStringLiteral("Too many arguments: %1").arg(positional_.last()));
}

qint64 TCommandLine::IntegerValue(const QString& name, qint64 min, qint64 max,
                                  qint64 fallback) const {
    if (!Has(name))
        return fallback;
    bool ok = false;
    // toLongLong fails on text such as "12a" or on values beyond qint64, and both report the
    // allowed range; with min 1 and max 10, "0" fails as well.
    const qint64 value = Value(name).toLongLong(&ok);
    if (!ok || value < min || value > max)
        throw UsageError(
            QStringLiteral("%1 needs a whole number from %2 to %3.").arg(name).arg(min).arg(max));
    return value;
}

double TCommandLine::FloatValue(const QString& name, double fallback) const {
    if (!Has(name))
        return fallback;
    bool ok = false;
    // Accept both the C and the user's decimal separator.
    double value = Value(name).toDouble(&ok);
    if (!ok)
        value = QLocale::system().toDouble(Value(name), &ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 needs a number.").arg(name));
    return value;
}

} // namespace quillet
