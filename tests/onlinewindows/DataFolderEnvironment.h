#pragma once

#include "quillet/shell/FXAppManagerClass.h"

#include <gtest/gtest.h>

namespace quillet::test {

// Sets the process-wide application manager up with Quillet's identity, as the program's start
// does, so that the windows find the data folder (inside the test's sandbox).
class DataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        FXAppManagerClass& manager = FXAppManagerClass::Instance();
        manager.SetAppIdentifier(QStringLiteral("quillet"));
        manager.SetApplicationName(QStringLiteral("Quillet"));
        manager.SetPublisherName(QStringLiteral("Brennvale Software"));
        manager.SetHasAppData(true);
        manager.Initialize();
        manager.CreateDataStructure({QStringLiteral("webview\\msedge"), QStringLiteral("temp")});
    }
};

} // namespace quillet::test
