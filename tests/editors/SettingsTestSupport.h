#pragma once

// The settings window on a settings file of its own, with its file dialogs, restart and exit
// answered by the test.

#include "ManagerTestSupport.h"
#include "quillet/editors/FormSettings.h"

#include <QFile>

namespace quillet::test {

class SettingsFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        outside = MakeTempFolder(QStringLiteral("settings"));
        settingsFile = outside + QStringLiteral("settings.ini");
        settings = std::make_unique<TQuilletSettingsManager>(settingsFile);
    }

    std::unique_ptr<TFormSettings> Window() {
        auto window =
            std::make_unique<TFormSettings>(nullptr, *settings, catalogue.DatabaseFolder());
        window->AskExportFileName = [this](const QString& proposed) {
            proposedNames << proposed;
            return exportTarget;
        };
        window->AskImportFileName = [this] { return importSource; };
        window->StartNewInstance = [this] {
            ++restarts;
            return restartWorks;
        };
        window->CloseProgram = [this] { ++closes; };
        return window;
    }

    QString SettingsText() const {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A folder outside the data folder, for the settings file and archives.
    QString outside;
    QString settingsFile;
    std::unique_ptr<TQuilletSettingsManager> settings;
    QString exportTarget;
    QString importSource;
    QStringList proposedNames;
    bool restartWorks = true;
    int restarts = 0;
    int closes = 0;
};

} // namespace quillet::test
