#pragma once

#include "quillet/shell/FXAppManagerCore.h"

#include <gtest/gtest.h>

namespace quillet::test {

// Sets the process-wide application manager up with Quillet's identity, as the program's start
// does, so that the windows find the data folder (inside the test's sandbox).
class DataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const FXAppManagerOptions options = FXAppManagerOptions::Quillet();
        FXAppManagerClass& manager = FXAppManagerClass::Instance();
        options.Identify(manager);
        manager.CreateDataStructure(options.AppDataStructure);
    }
};

} // namespace quillet::test
