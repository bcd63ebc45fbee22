#pragma once

#include <QApplication>
#include <exception>

namespace quillet {

// The programs' application object: an error that escapes an event handler is reported by
// the theme manager (the kit's "Application error" dialog) and the program goes on.
class FXApplication : public QApplication {
    Q_OBJECT
public:
    FXApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Hands an escaped error to the theme manager's report.
    static void ReportEscapedError(const std::exception_ptr& error);
};

} // namespace quillet
