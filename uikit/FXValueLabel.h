#pragma once

#include "uikit/FXLabel.h"

namespace quillet {

// A label and its value shown through a format ("%S: %S" gives "Media count: 12"; "%S:\r%S"
// puts the value on its own line). An "&" in the label marks an access key and is not shown
// ("&&" shows one "&").
class FXValueLabel : public FXLabel {
    Q_OBJECT
public:
    explicit FXValueLabel(QWidget* parent = nullptr);

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString Value() const { return value_; }
    void SetValue(const QString& value);
    QString Format() const { return format_; }
    void SetFormat(const QString& format);

    // The shown text: each "%s"/"%S" of format takes the next argument; a "\r" (alone or
    // before "\n") breaks the line; "%%" is a percent sign.
    static QString FormatText(const QString& format, const QStringList& args);
    static QString StripAccessKey(const QString& text);

private:
    void Refresh();

    QString title_;
    QString value_;
    QString format_ = QStringLiteral("%S: %S");
};

} // namespace quillet
