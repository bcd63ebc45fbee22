/*
 * Builds the empty card view's text from a fixed line drawing: each line is padded once to a
 * common width, then the lines are joined with carriage returns ahead of the sentence.
 */
#include "MainWindowSetup.h"

namespace quillet {

const QStringList& TMainWindowSetup::CatDrawing() {
    // Built on first call and kept for the program's life; leftJustified only adds spaces.
    static const QStringList lines = [] {
        const char* const drawing[] = {
            R"(     /\_____/\)",  R"(    /  o   o  \)",  R"(   ( ==  ^  == ))",
            R"(    )         ()", R"(   (           ))", R"(  ( (  )   (  ) ))",
        };
        QStringList padded;
        for (const char* line : drawing)
            padded.append(QString::fromLatin1(line).leftJustified(28));
        return padded;
    }();
    return lines;
}

QString TMainWindowSetup::EmptyViewText() {
    QString text;
    for (const QString& line : CatDrawing())
        text += line + QLatin1Char('\r');
    text += QLatin1Char('\r');
    text += EmptyViewSentence();
    return text;
}

} // namespace quillet
