/*
 * Checks that the id generator returns upper-case hyphenated GUIDs without braces, with no repeats
 * over 1000 draws. Also checks how the path helpers strip an extension and add or remove trailing
 * delimiters, and that the roaming data folder takes APPDATA first and XDG_DATA_HOME otherwise.
 */
#include "common/IdGenerator.h"
#include "common/Paths.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace quillet;

TEST(IdGenerator, GivesUpperCaseHyphenatedGuidsWithoutBraces) {
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString id = TIDGenerator::GenerateUUID();
        ASSERT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // A set of 1000 distinct ids means none of the draws repeated.
    EXPECT_EQ(seen.size(), 1000);
}

TEST(Paths, FileNameWithoutExtensionTakesTheLastComponent) {
    const struct {
        const char* path;
        const char* id;
    } cases[] = {
        {"/a/b/ABC.json", "ABC"}, {"C:\\x\\DEF.jpeg", "DEF"}, {"name", "name"},
        {"/a.b/c", "c"},          {"/a/b.tar.gz", "b.tar"},   {"/a/.json", ""},
    };
    // The cases show that only the last extension goes ("b.tar.gz" gives "b.tar"), that both slash
    // kinds separate folders, that a dot in a folder name is ignored, and that ".json" gives an
    // empty id.
    for (const auto& c : cases)
        EXPECT_EQ(FileNameWithoutExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.id))
            << c.path;
}

TEST(Paths, TrailingDelimiterIsAddedOnce) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a/"));
    // Every trailing delimiter is removed, so "/a//" becomes "/a".
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/a//")), QStringLiteral("/a"));
}

TEST(Paths, UserFoldersFollowTheEnvironment) {
    // Restore the sandbox afterwards, so later tests in this process stay inside it.
    const QByteArray savedAppData = qgetenv("APPDATA");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("APPDATA", "/x/appdata");
    // The returned folder always ends with a slash, whichever variable supplies it.
    EXPECT_EQ(RoamingAppDataFolder(), QStringLiteral("/x/appdata/"));
    qunsetenv("APPDATA");
    // With APPDATA unset, XDG_DATA_HOME decides the folder.
    qputenv("XDG_DATA_HOME", "/x/data");
    EXPECT_EQ(RoamingAppDataFolder(), QStringLiteral("/x/data/"));
    qputenv("APPDATA", savedAppData);
    qputenv("XDG_DATA_HOME", savedDataHome);
}
