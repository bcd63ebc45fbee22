/*
 * Keeps a title, a value and a format, and rebuilds the label text from all three whenever any
 * setter runs, so the setters may be called in any order. The title loses its access-key
 * ampersands before it is put into the format.
 */
#include "uikit/FXValueLabel.h"

namespace quillet {

FXValueLabel::FXValueLabel(QWidget* parent) : FXLabel(QString(), parent) {}

void FXValueLabel::SetTitle(const QString& title) {
    title_ = title;
    Refresh();
}

void FXValueLabel::SetValue(const QString& value) {
    value_ = value;
    Refresh();
}

void FXValueLabel::SetFormat(const QString& format) {
    format_ = format;
    Refresh();
}

void FXValueLabel::Refresh() {
    setText(FormatText(format_, {StripAccessKey(title_), value_}));
}

// Drops each single '&' and turns each "&&" into one '&'. For example, "&Media" gives "Media",
// "a&&b" gives "a&b", and a lone trailing '&' disappears.
QString FXValueLabel::StripAccessKey(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text.at(i);
    }
    return out;
}

QString FXValueLabel::FormatText(const QString& format, const QStringList& args) {
    QString out;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        // A '%' that is last, or is followed by anything but s, S or %, falls through and is
        // copied as text.
        if (ch == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar kind = format.at(i + 1);
            if (kind == QLatin1Char('s') || kind == QLatin1Char('S')) {
                // A missing argument leaves nothing rather than failing.
                if (next < args.size())
                    out += args.at(next);
                ++next;
                ++i;
                continue;
            }
            if (kind == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        // With format "%S:\r%S" and value "12", the result is "Title:\n12". A "\r\n" pair
        // collapses to a single line break.
        if (ch == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        out += ch;
    }
    return out;
}

} // namespace quillet
