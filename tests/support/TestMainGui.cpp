#include "TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    quillet::test::EnterSandbox();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser engine refuses its sandbox when run as root, as test machines often are.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
