#pragma once

#include "EditorTestSupport.h"
#include "quillet/editors/FormMediaEdit.h"
#include "uikit/FXButton.h"
#include "uikit/FXModalScript.h"

#include <initializer_list>

namespace quillet::test {

using Step = FXModalScript::Step;

// Every editor of these tests gets its desktop services from here.
class MediaEditFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        saved_ = TFormMediaEdit::Shell();
        TMediaEditShell& shell = TFormMediaEdit::Shell();
        shell.OpenPicture = [this](QWidget*, const QString& filter) {
            pictureFilter = filter;
            return pickedPicture;
        };
        shell.OpenFiles = [this](QWidget*) { return pickedFiles; };
        shell.PickFolder = [this](QWidget*) { return pickedFolder; };
        shell.OpenItem = [this](const QString& text) { opened << text; };
    }
    void TearDown() override {
        TFormMediaEdit::Shell() = saved_;
        EditorFixture::TearDown();
    }

    // Shows an editor on the entry; body runs while it is open, followed by the steps for the
    // windows it opens. Returns the modal result.
    int RunEditor(const std::function<void(TFormMediaEdit&)>& body,
                  std::initializer_list<Step> dialogs = {}) {
        TFormMediaEdit editor;
        editor.Media = media.get();
        editor.MediaLibrary = library.get();
        FXModalScript script;
        script.Then([&](FXCustomForm& w) { body(static_cast<TFormMediaEdit&>(w)); });
        for (const Step& step : dialogs)
            script.Then(step);
        const int result = editor.ShowModal();
        saveMediaChanges = editor.SaveMediaChanges();
        unanswered = script.Unanswered();
        pending = script.Pending();
        return result;
    }

    // A step that expects a message with that title and text and presses its button.
    static Step Expect(const QString& title, const QString& text = QString()) {
        return [title, text](FXCustomForm& w) {
            EXPECT_EQ(DialogTitle(w), title);
            if (!text.isNull()) {
                EXPECT_EQ(DialogText(w), text);
            }
            ClickDialogButton(w, static_cast<FXDialogWindow&>(w).Buttons.at(0)->text());
        };
    }
    static Step Answer(const QString& title, const QString& button) {
        return [title, button](FXCustomForm& w) {
            EXPECT_EQ(DialogTitle(w), title);
            ClickDialogButton(w, button);
        };
    }
    static Step Prompt(const QString& title, const QString& text) {
        return [title, text](FXCustomForm& w) {
            EXPECT_EQ(DialogTitle(w), title);
            AnswerPrompt(w, text);
        };
    }

    QString pickedPicture;
    QString pictureFilter;
    QStringList pickedFiles;
    QString pickedFolder;
    QStringList opened;
    bool saveMediaChanges = false;
    int unanswered = 0;
    int pending = 0;

private:
    TMediaEditShell saved_;
};

} // namespace quillet::test
