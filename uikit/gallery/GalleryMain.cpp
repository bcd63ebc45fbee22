/*
 * Starts the kit gallery. With no arguments it shows GalleryWindow and runs the event loop. With
 * --screenshot FOLDER it instead renders every page, a context menu and the typical dialogs in
 * light and then dark appearance to PNG files, and exits. The file helpers each count one failure
 * per PNG that cannot be written; WriteScreenshots adds these counts and turns any failure into
 * exit code 1. A missing folder argument exits with 2. When no display is set, the offscreen
 * platform is selected before the application object reads it.
 */
#include "GalleryWindow.h"
#include "uikit/FXApplication.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXThemeManager.h"
#include "uikit/QuickDialogs.h"

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QStringList>
#include <cstdio>

namespace {

using namespace Qt::StringLiterals;
using quillet::gallery::GalleryWindow;

// Lower-cases the title and turns every character that is not a letter or digit into '-', so "Kit
// gallery" becomes "kit-gallery".
QString FileNameFor(const QString& title) {
    QString name = title.toLower();
    for (QChar& c : name) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    }
    return name;
}

// Writes each saved path to stdout and each failed one to stderr, so a caller can tell the written
// files apart from the errors.
bool SaveImage(const QImage& image, const QString& file) {
    if (image.save(file, "PNG")) {
        std::printf("%s\n", qUtf8Printable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
    return false;
}

// Opens the typical dialogs over the window and renders each of them (and the dimmed window
// under the first) instead of waiting for an answer.
int WriteDialogScreenshots(GalleryWindow& window, const QString& folder, const QString& suffix) {
    using namespace quillet;
    // failures, folder and window are captured by reference. That holds only because every
    // callback runs during one of the dialog calls below, before this function returns.
    int failures = 0;
    // Returns the callback for one dialog. Each Then is queued just before the blocking call that
    // opens its dialog; the callback grabs the dialog and closes it, so the call can return.
    auto shoot = [&](const QString& name, bool withParent = false) {
        return [&, name, withParent](FXCustomForm& dialog) {
            // For example "dialog-message" in dark appearance is written as
            // "dialog-message-dark.png".
            const QString base = QDir(folder).filePath(name + u'-' + suffix);
            failures += SaveImage(dialog.grab().toImage(), base + u".png"_s) ? 0 : 1;
            // Only the first dialog, the message, also grabs the window under it, to show the
            // dimming.
            if (withParent)
                failures +=
                    SaveImage(window.grab().toImage(), base + u"-over-window.png"_s) ? 0 : 1;
            dialog.close();
        };
    };
    QApplication::setActiveWindow(&window);
    FXModalScript script;
    script.Then(shoot(u"dialog-message"_s, true));
    QuickMessage(u"Import finished"_s, u"12 libraries and 1,204 entries were imported."_s);
    script.Then(shoot(u"dialog-question"_s));
    QuickQuestion(u"Save changes?"_s, u"The entry \"New Media\" has unsaved changes."_s,
                  FXStandardButton::Yes | FXStandardButton::No | FXStandardButton::Cancel);
    script.Then(shoot(u"dialog-input"_s));
    QString value = u"New library"_s;
    QuickInput(u"Rename library"_s, u"Enter the library's new name"_s, value);
    script.Then(shoot(u"dialog-error"_s));
    ThemeManager().ShowException(u"Access to the file \"cover.jpeg\" was denied."_s);
    return failures;
}

// Renders a context menu like the card list's, without opening it.
int WriteMenuScreenshot(const QString& folder, const QString& suffix) {
    using namespace quillet;
    const auto glyph = [](char16_t c) { return QString(QChar(c)); };
    FXPopupMenu menu;
    // In Qt menu text "&&" stands for a single literal ampersand, so the item reads "View & edit".
    menu.AddItem(u"View && edit"_s, glyph(0xE70F));
    menu.AddItem(u"Clone"_s, glyph(0xE8C8));
    menu.AddItem(u"Move to library"_s, glyph(0xE8DE));
    menu.addSeparator();
    FXPopupMenu* web = menu.AddSubMenu(u"The Web"_s, glyph(0xEC27));
    web->AddItem(u"Search online"_s, glyph(0xF6FA));
    menu.AddRadioItem(u"Sort by name"_s, true);
    menu.AddRadioItem(u"Sort by year"_s, false);
    QAction* disabled = menu.AddItem(u"Paste"_s, glyph(0xE77F));
    disabled->setEnabled(false);
    menu.addSeparator();
    menu.AddItem(u"Delete"_s, glyph(0xE74D));
    ThemeManager().ProcessSystemMenu(&menu);
    // The menu is never shown, so it is polished and sized by hand here; without this the grab
    // would not have the menu's proper size.
    menu.ensurePolished();
    menu.adjustSize();
    const QString file = QDir(folder).filePath(u"menu-"_s + suffix + u".png"_s);
    return SaveImage(menu.grab().toImage(), file) ? 0 : 1;
}

// Renders every page in light and dark into folder as <page>-<light|dark>.png, and the
// typical dialogs as dialog-<kind>-<light|dark>.png.
int WriteScreenshots(GalleryWindow& window, const QString& folder) {
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qUtf8Printable(folder));
        return 1;
    }
    window.show();
    int failures = 0;
    // 1 and 2 are the light and dark indices of SetAppearance. "System" (0) is skipped, so the
    // output does not depend on the machine's setting.
    for (const auto& [appearance, suffix] : {std::pair{1, u"light"_s}, std::pair{2, u"dark"_s}}) {
        window.SetAppearance(appearance);
        for (int i = 0; i < window.PageCount(); ++i) {
            window.ShowPage(i);
            // Processes pending events so the newly shown page is laid out and painted before it
            // is grabbed.
            QCoreApplication::processEvents();
            const QString file =
                QDir(folder).filePath(FileNameFor(window.PageTitle(i)) + u'-' + suffix + u".png"_s);
            failures += SaveImage(window.grab().toImage(), file) ? 0 : 1;
            // A page taller than the window is also written whole, so nothing goes unseen.
            auto* scroll = qobject_cast<QScrollArea*>(window.Page(i));
            // Page(i) is set by the ShowPage call above. Only pages that are a QScrollArea can get
            // the extra "-whole" image.
            if (scroll && scroll->widget() &&
                scroll->widget()->height() > scroll->viewport()->height()) {
                const QString whole = QDir(folder).filePath(FileNameFor(window.PageTitle(i)) +
                                                            u'-' + suffix + u"-whole.png"_s);
                failures += SaveImage(scroll->widget()->grab().toImage(), whole) ? 0 : 1;
            }
        }
        // Goes back to the first page, so the window grabbed under the message dialog shows the
        // same page in both appearances.
        window.ShowPage(0);
        failures += WriteMenuScreenshot(folder, suffix);
        failures += WriteDialogScreenshots(window, folder, suffix);
    }
    // Any number of failures becomes exit code 1.
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QString screenshotFolder;
    // Every "--screenshot" is checked, so when the option is given more than once, the last folder
    // wins.
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == u"--screenshot"_s) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: kit-gallery [--screenshot FOLDER]\n");
                return 2;
            }
            screenshotFolder = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    // Screenshots need no screen: without a display, render offscreen.
    if (!screenshotFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Created after qputenv, because the platform plugin is chosen when the application object is
    // built.
    quillet::FXApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kit-gallery"_s);
    GalleryWindow window;
    if (!screenshotFolder.isEmpty())
        return WriteScreenshots(window, screenshotFolder);
    window.show();
    return app.exec();
}
