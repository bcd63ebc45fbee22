#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// One INI file, read through: every read parses the file as it is on disk at that moment and
// every write replaces it at once (crash-safely). Section and key names ignore letter case;
// lines keep their order, and comments, blank lines and lines we cannot make sense of are kept
// byte for byte when the file is rewritten. A missing file reads as empty and is created by the
// first write; reading never writes.
class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // Section names in file order (each name once, as first spelled in the file).
    QStringList ReadSections() const;
    // Key names of the section in file order.
    QStringList ReadSection(const QString& section) const;
    // "key=value" lines of the section in file order.
    QStringList ReadSectionValues(const QString& section) const;

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives fallback.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 fallback) const;
    // True for any non-zero integer.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    // Finite numbers only; "1.5" and "1,5" both read as 1.5.
    double ReadFloat(const QString& section, const QString& key, double fallback) const;

    // Writers raise Exception when the file cannot be written, or when a name or value would
    // break the file's line structure.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // The text forms used by the typed readers and writers.
    static bool TryParseInteger(const QString& text, qint32& value);
    static bool TryParseFloat(const QString& text, double& value);
    static QString FormatFloat(double value);

private:
    QString fileName_;
};

} // namespace quillet
