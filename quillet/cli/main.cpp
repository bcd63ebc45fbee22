#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "usage: quillet-cli [--data-dir DIR] COMMAND\n";
    return 0;
}
