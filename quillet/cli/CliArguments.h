#pragma once

#include "common/Exception.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace quillet {

// Wrong use of the command line; the program answers with exit code 2.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// The words before the command: "--data-dir DIR", "--json" and "--help". "--json" is also
// taken from anywhere after the command, so listing commands read naturally.
struct TCliArguments {
    QString DataDir;
    bool Json = false;
    bool Help = false;
    QString Command;
    // The words after the command, "--json" removed.
    QStringList Rest;

    // Raises UsageError on an unknown global option or a missing value.
    static TCliArguments Parse(const QStringList& words);
};

struct TCliOption {
    QString Name; // with its dashes, "--year"
    bool TakesValue = true;
    bool Repeatable = false;
};

// The options and positional words of one command. Options may come in any order and
// between positional words; "--" ends the options.
class TCommandLine {
public:
    // Raises UsageError for an unknown or repeated option, a missing value, or a positional
    // count outside [minPositional, maxPositional].
    TCommandLine(const QStringList& words, std::initializer_list<TCliOption> options,
                 int minPositional, int maxPositional);

    const QStringList& Positional() const { return positional_; }
    bool Has(const QString& name) const { return values_.contains(name); }
    QString Value(const QString& name) const { return values_.value(name).value(0); }
    QStringList Values(const QString& name) const { return values_.value(name); }

    // The option's value as a whole number within [min, max]; fallback when absent.
    qint64 IntegerValue(const QString& name, qint64 min, qint64 max, qint64 fallback) const;
    double FloatValue(const QString& name, double fallback) const;

private:
    QStringList positional_;
    QMap<QString, QStringList> values_;
};

} // namespace quillet
