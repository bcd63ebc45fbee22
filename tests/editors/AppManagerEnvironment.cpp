#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/FXAppManagerCore.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// The windows read "settings.ini" from the application manager's data folder, which the test
// main has pointed into the sandbox; every service address points at a closed loopback port
// until a test starts its own server.
class EditorsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"QUILLET_TMDB_API_URL", "QUILLET_TMDB_IMAGE_URL"})
            qputenv(name, QByteArray("https://127.0.0.1:9"));
        const quillet::FXAppManagerOptions options = quillet::FXAppManagerOptions::Quillet();
        quillet::FXAppManagerClass& manager = quillet::FXAppManagerClass::Instance();
        if (manager.Initialized())
            return;
        options.Identify(manager);
        manager.CreateDataStructure(options.AppDataStructure);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new EditorsEnvironment);

} // namespace
