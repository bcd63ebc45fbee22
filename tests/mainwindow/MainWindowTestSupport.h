#pragma once

#include "catalogue/MainViewTestSupport.h"
#include "quillet/mainwindow/FormMain.h"
#include "uikit/FXButton.h"
#include "uikit/FXDialogs.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXModalScript.h"
#include "uikit/FXPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <memory>

namespace quillet::test {

// Presses the button of a question dialog: Yes stands first.
inline FXModalScript::Step Answer(bool yes) {
    return [yes](FXCustomForm& window) {
        static_cast<FXDialogWindow&>(window).Buttons[yes ? 0 : 1]->click();
    };
}

// A catalogue written to a temporary data folder as the program writes it, and the main window
// opened on that folder the way the program opens it.
class MainWindowFixture : public MainViewFixture {
protected:
    QString DataFolder() const {
        return catalogue.DatabaseFolder().chopped(QStringLiteral("database/").size());
    }

    TFormMain& OpenWindow() {
        // A dialog the test did not expect is closed unanswered instead of waiting for a person.
        std::unique_ptr<FXModalScript> guard;
        if (!FXModalScript::Active())
            guard = std::make_unique<FXModalScript>();
        form = std::make_unique<TFormMain>(DataFolder());
        if (guard) {
            EXPECT_EQ(guard->Shown(), 0) << "unexpected dialog while the window opened";
        }
        form->resize(1200, 760);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

    void ClickLibrary(const QString& id) {
        for (FXButton* button : form->LibraryButtons())
            if (button->property("LibraryUUID").toString() == id) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button for library " << id.toStdString();
    }

    // The names on the cards, in card order.
    QStringList CardNames() const {
        QStringList names;
        for (int i = 0; i < form->Display().ItemCount(); ++i) {
            const TDisplayItem& item = form->Display().VisibleItem(i);
            names << (item.Media ? item.Media->Name() : QStringLiteral("<invalid>"));
        }
        return names;
    }

    int WindowCardOf(const QString& mediaId) const {
        for (int i = 0; i < form->Display().ItemCount(); ++i)
            if (form->Display().VisibleItem(i).UUID == mediaId)
                return i;
        ADD_FAILURE() << "no card for " << mediaId.toStdString();
        return -1;
    }

    void SelectCards(std::initializer_list<QString> mediaIds) {
        form->Cards()->ClearSelection();
        bool first = true;
        for (const QString& id : mediaIds) {
            const int card = WindowCardOf(id);
            if (first)
                form->Cards()->SetItemIndex(card);
            else
                form->Cards()->SetItemSelected(card, true);
            first = false;
        }
    }

    std::unique_ptr<TFormMain> form;
};

} // namespace quillet::test
