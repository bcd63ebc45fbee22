#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The browser engine and the system libraries under it keep allocations for the life of the
// process; the leak check is about our code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libudev.so\n";
}
#endif

int main(int argc, char** argv) {
    quillet::test::EnterSandbox();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser engine refuses its sandbox when run as root, as test machines often are.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
