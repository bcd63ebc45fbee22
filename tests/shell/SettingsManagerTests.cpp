/*
 * Tests TSettingsManager, an INI store that reads and writes typed values by key and section, and
 * TQuilletSettingsManager, which puts the program's named settings on top of it. Each test writes
 * a file into a fresh temp folder with Fixture. It then checks both what the managers return and,
 * through Contents, the exact bytes on disk. Key and section names match regardless of case.
 * Values are kept as text and decoded by the type asked, unsupported types throw, and several
 * managers on one file see each other's writes.
 */
#include "quillet/shell/QuilletSettingsManager.h"
#include "quillet/shell/SettingsManager.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Writes the bytes to a new file in a fresh temp folder and returns its path. A null QByteArray
// writes nothing, so the path then names a missing file.
QString Fixture(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini")) {
    const QString path = test::MakeTempFolder(QStringLiteral("settings")) + name;
    if (!bytes.isNull()) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    return path;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file reads the same as
    // an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString S(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(SettingsManager, DecodesStoredTextByTheKindAsked) {
    const struct {
        const char* stored;
        qint32 asInteger;
        bool asBoolean;
        double asFloat;
    } cases[] = {
        {"125", 125, true, 125}, {"256", 256, false, 256}, {"257", 257, true, 257},
        {"-1", -1, true, -1},    {"0", 0, false, 0},       {"abc", 0, false, 0},
        {"true", 0, false, 0},   {"$1F", 31, true, 0},     {"0x100", 256, false, 0},
        {"2.5", 0, false, 2.5},  {"", 0, false, 0},
    };
    // The table shows how each type is decoded. Integers accept decimal and the $ and 0x hex
    // prefixes, and read unparsable text as 0. Booleans behave as the integer with its low byte
    // tested, so 256 is false, 257 is true, and the text "true" is false. Floats take decimal text
    // only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TSettingsManager set(Fixture(QByteArray("[Section]\nKey=") + c.stored + "\n"));
        // The fallback only answers for a missing key.
        EXPECT_EQ(set.Read<qint32>(S("key"), S("SECTION"), 77), c.asInteger);
        // Together with the lower- and upper-case names asked just before, this shows that key and
        // section lookups ignore case.
        EXPECT_EQ(set.Read<bool>(S("Key"), S("Section"), true), c.asBoolean);
        EXPECT_DOUBLE_EQ(set.Read<double>(S("Key"), S("Section"), 77), c.asFloat);
        EXPECT_EQ(set.Read<QString>(S("Key"), S("Section"), S("x")), S(c.stored));
        // A missing key or a missing section returns the default unchanged.
        EXPECT_EQ(set.Read<qint32>(S("Other"), S("Section"), 77), 77);
        EXPECT_EQ(set.Read<QString>(S("Key"), S("Other"), S("x")), S("x"));
    }
}

TEST(SettingsManager, WritesEachKindAsText) {
    const QString path = Fixture(QByteArray());
    TSettingsManager set(path);
    set.Write<qint32>(S("Int"), S("S"), -42);
    // Booleans are written as 1 and 0, not as words.
    set.Write<bool>(S("Yes"), S("S"), true);
    set.Write<bool>(S("No"), S("S"), false);
    set.Write<double>(S("Real"), S("S"), 1.5);
    set.Write<QString>(S("Text"), S("S"), S("Rating"));
    // 0xFFFFFFFF is written in its signed 32-bit form, -1, and reads back as the same unsigned
    // value.
    set.Write<quint32>(S("Big"), S("S"), 0xFFFFFFFFu);
    // Keys appear in the order written, one per line, under a single section header.
    EXPECT_EQ(Contents(path),
              QByteArray("[S]\nInt=-42\nYes=1\nNo=0\nReal=1.5\nText=Rating\nBig=-1\n"));
    EXPECT_EQ(set.Read<quint32>(S("Big"), S("S"), 0), 0xFFFFFFFFu);
    // The kind read or written follows the variant's own type, and the value comes back as an
    // equal variant.
    EXPECT_EQ(set.ReadValue(S("Real"), S("S"), QVariant(0.0)), QVariant(1.5));
    set.WriteValue(S("Int"), S("S"), QVariant(7));
    EXPECT_EQ(set.ReadValue(S("Int"), S("S"), QVariant(0)), QVariant(7));
}

TEST(SettingsManager, OtherKindsAreNotSupported) {
    const QString path = Fixture("[S]\nK=1\n");
    TSettingsManager set(path);
    // Runs the call and requires it to throw Exception with the unsupported-type message;
    // returning normally counts as a failure.
    const auto expectMessage = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), S("Type not supported."));
        }
    };
    // A 64-bit integer, a date, a date variant and an invalid variant are each refused.
    expectMessage([&] { set.Read<qint64>(S("K"), S("S"), 0); });
    expectMessage([&] { set.Write<QDate>(S("K"), S("S"), QDate(2020, 1, 1)); });
    expectMessage([&] { set.ReadValue(S("K"), S("S"), QVariant(QDate())); });
    expectMessage([&] { set.WriteValue(S("K"), S("S"), QVariant()); });
    // Refused writes leave the file byte for byte as it was.
    EXPECT_EQ(Contents(path), QByteArray("[S]\nK=1\n"));
}

TEST(SettingsManager, ManagersOnOneFileSeeEachOthersChanges) {
    const QString path = Fixture("[B]\nx=1\n[A]\ny=2\nz=3\n");
    // Two managers on one path: each change made through the second must be seen by the first
    // without reopening it.
    TSettingsManager first(path);
    TSettingsManager second(path);
    // Sections come back in file order, not sorted.
    EXPECT_EQ(first.GetSections(), (QStringList{S("B"), S("A")}));
    // GetValues gives key=value lines, and the section is found despite the lower-case name.
    EXPECT_EQ(first.GetValues(S("a")), (QStringList{S("y=2"), S("z=3")}));
    second.Write<qint32>(S("y"), S("A"), 5);
    EXPECT_EQ(first.Read<qint32>(S("Y"), S("a"), 0), 5);
    second.DeleteValue(S("Z"), S("A"));
    EXPECT_FALSE(first.ValueExists(S("z"), S("A")));
    second.DeleteSection(S("b"));
    EXPECT_FALSE(first.SectionExists(S("B")));
    // After both deletions only section A remains, with y rewritten to 5.
    EXPECT_EQ(Contents(path), QByteArray("[A]\ny=5\n"));
}

TEST(QuilletSettings, MissingFileReadsDefaultsAndWritesNothing) {
    const QString path = Fixture(QByteArray());
    // Constructed const and only read from, so that no file is created.
    const TQuilletSettingsManager settings(path);
    EXPECT_EQ(settings.Theme(), FXDarkSetting::Auto);
    EXPECT_FALSE(settings.SmoothScrolling());
    EXPECT_TRUE(settings.TranslucentEffects());
    EXPECT_EQ(settings.DefaultSort(), QString());
    EXPECT_EQ(settings.ZoomLevel(), 100);
    EXPECT_FALSE(settings.ZoomLandscape());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(QuilletSettings, ReadsHandEditedFiles) {
    const struct {
        const char* file;
        FXDarkSetting theme;
        bool smooth;
        bool translucent;
        qint32 zoom;
    } cases[] = {
        {"[general]\ntheme=2\n[PERFORMANCE]\nSMOOTH SCROLLING=1\n", FXDarkSetting::ForceDark, true,
         true, 100},
        {"[Last session]\nZoom level=abc\n", FXDarkSetting::Auto, false, true, 0},
        {"[last Session]\nzoom Level=$7D\n", FXDarkSetting::Auto, false, true, 125},
        {"[Performance]\nSmooth scrolling=256\nTranslucent effects=0\n", FXDarkSetting::Auto, false,
         false, 100},
        {"[Performance]\nSmooth scrolling=true\nTranslucent effects=true\n", FXDarkSetting::Auto,
         false, false, 100},
        {"[General]\nTheme=1\n", FXDarkSetting::ForceLight, false, true, 100},
        {"[General]\nTheme=7\n", FXDarkSetting::Auto, false, true, 100},
        {"[General]\nTheme=-1\n", FXDarkSetting::Auto, false, true, 100},
        {"garbage\n[General\nTheme=2\n", FXDarkSetting::ForceDark, false, true, 100},
    };
    // The table shows several rules. Section and key names match in any case. Theme values other
    // than 1 and 2, here 7 and -1, give Auto. A zoom level that is present but unparsable reads as
    // 0 rather than the default 100. Booleans follow the low-byte rule, so 256 and "true" read
    // false. Lines that are not key=value are skipped, and a header missing its closing bracket
    // still opens its section.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TQuilletSettingsManager settings(Fixture(c.file));
        EXPECT_EQ(settings.Theme(), c.theme);
        EXPECT_EQ(settings.SmoothScrolling(), c.smooth);
        EXPECT_EQ(settings.TranslucentEffects(), c.translucent);
        EXPECT_EQ(settings.ZoomLevel(), c.zoom);
    }
}

TEST(QuilletSettings, SettersWriteTheFileAtOnce) {
    const QString path = Fixture(QByteArray());
    TQuilletSettingsManager settings(path);
    settings.SetTheme(FXDarkSetting::ForceDark);
    settings.SetSmoothScrolling(true);
    settings.SetTranslucentEffects(false);
    settings.SetDefaultSort(S("Year"));
    settings.SetZoomLevel(125);
    settings.SetZoomLandscape(true);
    // Each setter writes to the file at once. Sections appear in the order first written.
    EXPECT_EQ(Contents(path),
              QByteArray("[General]\nTheme=2\n"
                         "[Performance]\nSmooth scrolling=1\nTranslucent effects=0\n"
                         "[Filtering]\nDefault sort=Year\n"
                         "[Last session]\nZoom level=125\nZoom landscape=1\n"));
    // A second manager on the same path reads the values back.
    const TQuilletSettingsManager other(path);
    EXPECT_EQ(other.Theme(), FXDarkSetting::ForceDark);
    EXPECT_EQ(other.ZoomLevel(), 125);
    EXPECT_TRUE(other.ZoomLandscape());
}

TEST(QuilletSettings, DefaultSortTakesOnlyBuiltInPropertyNames) {
    const QString path = Fixture(QByteArray());
    TQuilletSettingsManager settings(path);
    settings.SetDefaultSort(S("Rating"));
    EXPECT_EQ(settings.DefaultSort(), S("Rating"));
    // Names that do not exactly match a sortable property are refused, including wrong case, a
    // trailing space or extra characters, and the stored Rating stays.
    for (const char* refused : {"Studio", "rating", "Rating ", "Name;"})
        settings.SetDefaultSort(S(refused));
    EXPECT_EQ(Contents(path), QByteArray("[Filtering]\nDefault sort=Rating\n"));
    // Every name from SortableProperties is accepted and read back.
    for (const QString& name : TQuilletSettingsManager::SortableProperties()) {
        settings.SetDefaultSort(name);
        EXPECT_EQ(settings.DefaultSort(), name);
    }
    // An empty name is accepted and clears the sort, but the key stays present with an empty
    // value.
    settings.SetDefaultSort(QString());
    EXPECT_EQ(Contents(path), QByteArray("[Filtering]\nDefault sort=\n"));
    EXPECT_TRUE(settings.Settings().Exists(S("Default sort"), S("Filtering")));
}
