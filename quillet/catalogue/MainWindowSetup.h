#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace quillet {

// The window-free parts of setting up the main window: the seasonal picture beside the title and
// the text the empty card view shows.
class TMainWindowSetup {
public:
    // The small picture beside the program title is a December decoration.
    static bool DecemberPictureVisible(const QDate& today) { return today.month() == 12; }

    // The drawing above the empty view's sentence, one line per item, each padded to one width.
    static const QStringList& CatDrawing();
    static QString EmptyViewSentence() {
        return QStringLiteral("This view is empty. Add some media to make it more lively ");
    }
    // The drawing, each line ended by a carriage return, an empty line, then the sentence; meant
    // for a monospaced font.
    static QString EmptyViewText();
};

} // namespace quillet
