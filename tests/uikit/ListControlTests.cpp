#include "common/Exception.h"
#include "uikit/FXButton.h"
#include "uikit/FXDrawListScrollBar.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXLinearStringsList.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quillet {
namespace {

constexpr int Bar = FXDrawListScrollBar::Thickness;

// Kit controls that count the theme updates they receive.
template <class Base> class Counting : public Base {
public:
    using Base::Base;
    void UpdateTheme(bool updateChildren) override {
        ++themed;
        Base::UpdateTheme(updateChildren);
    }
    int themed = 0;
};
using KitLabel = Counting<FXLabel>;
using KitButton = Counting<FXButton>;

// Full-line rows 100 high, 8 apart, each painted with a label and a button from one template.
class ControlListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.SetFullLine(true);
        list.SetItemHeight(100);
        list.SetScrollAnimation(false);
        list.resize(400 + Bar, 300 + Bar);
        label = new KitLabel(QString(), &list);
        label->setGeometry(10, 10, 200, 30);
        button = new KitButton(QStringLiteral("Open"), QString(), &list);
        button->setGeometry(250, 30, 100, 40);
        button->setCursor(Qt::PointingHandCursor);
        QObject::connect(&list, &FXDrawList::OnBeforeDrawItem,
                         [this](FXDrawList*, int index, QRect, QPainter*) {
                             label->setText(QStringLiteral("Item %1").arg(index));
                             ++filled;
                         });
        QObject::connect(button, &QAbstractButton::clicked, [this] {
            clickedItems.push_back(list.ItemIndexHover());
            focusAtClick.push_back(list.ItemIndex());
        });
        list.SetItemCount(20);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QCoreApplication::processEvents(); // lets the list take the new widgets into its template
        Paint();
    }

    QImage Paint() {
        QImage image(list.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        list.PaintPass(painter);
        return image;
    }

    // A point inside the button of an item.
    QPoint OnButton(int index) const {
        return list.ItemDisplayRect(index).topLeft() + QPoint(300, 50);
    }

    FXLinearControlList list;
    KitLabel* label = nullptr;
    KitButton* button = nullptr;
    int filled = 0;
    std::vector<int> clickedItems;
    std::vector<int> focusAtClick;
};

TEST_F(ControlListTest, WidgetsMoveIntoTheTemplateAndPaintEveryItem) {
    EXPECT_EQ(button->parentWidget(), list.Container());
    EXPECT_EQ(label->parentWidget(), list.Container());
    EXPECT_FALSE(list.Container()->isVisible());
    EXPECT_TRUE(list.IsContainer());
    // Theme changes reach the template.
    list.UpdateTheme(true);
    EXPECT_EQ(button->themed, 1);

    // Other widgets are refused: an error when added, left out when created on the list.
    QLabel plain;
    EXPECT_THROW(list.AddControlToItem(&plain), Exception);
    auto* stray = new QLabel(&list);
    QCoreApplication::processEvents();
    EXPECT_EQ(stray->parentWidget(), &list);
    delete stray;
    filled = 0;
    const QImage image = Paint();
    EXPECT_EQ(filled, 3); // rows at 0, 108, 216 reach into the 300-high client area
    // The button was painted into each row: its face differs from the row's fill.
    const QRgb fill = image.pixel(list.ItemDisplayRect(1).topLeft() + QPoint(380, 90));
    EXPECT_NE(image.pixel(OnButton(1)), fill);
    EXPECT_NE(image.pixel(OnButton(2)), fill);
}

TEST_F(ControlListTest, ClicksReachTheControlOnlyWithInteraction) {
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, OnButton(1));
    EXPECT_TRUE(clickedItems.empty());
    EXPECT_EQ(list.ItemIndex(), 1); // the list itself still selects

    list.SetEnableControlInteraction(true);
    std::vector<std::string> order;
    QObject::connect(&list, &FXDrawList::OnItemClick, [&] { order.push_back("item"); });
    QObject::connect(button, &QAbstractButton::clicked, [&] { order.push_back("button"); });
    QTest::mouseMove(&list, OnButton(2));
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, OnButton(2));
    EXPECT_EQ(clickedItems, (std::vector<int>{2}));
    EXPECT_EQ(focusAtClick, (std::vector<int>{2}));
    EXPECT_EQ(order, (std::vector<std::string>{"item", "button"}));

    // Beside the button: the row is selected but no control is clicked.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier,
                      list.ItemDisplayRect(0).topLeft() + QPoint(380, 90));
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clickedItems.size(), 1u);

    // A disabled control takes no clicks.
    button->setEnabled(false);
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, OnButton(1));
    EXPECT_EQ(clickedItems.size(), 1u);
    button->setEnabled(true);

    // A double click reaches the control too, after the list's own item event.
    QSignalSpy itemDouble(&list, &FXDrawList::OnItemDoubleClick);
    clickedItems.clear();
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, OnButton(1));
    EXPECT_EQ(itemDouble.count(), 1);
    EXPECT_FALSE(clickedItems.empty());
    EXPECT_EQ(clickedItems.back(), 1);
}

TEST_F(ControlListTest, TemplateStatesFollowTheHoveredItem) {
    list.SetEnableControlInteraction(true);
    QTest::mouseMove(&list, OnButton(1));
    EXPECT_EQ(list.ItemIndexHover(), 1);
    EXPECT_EQ(FXLinearControlList::ControlState(button), FXControlState::Hover);
    EXPECT_EQ(button->State(), FXControlState::Hover); // as the button itself paints it
    EXPECT_EQ(FXLinearControlList::ControlState(label), FXControlState::None);
    EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);

    QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, OnButton(1));
    EXPECT_EQ(FXLinearControlList::ControlState(button), FXControlState::Press);
    EXPECT_EQ(button->State(), FXControlState::Press);
    QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, OnButton(1));
    EXPECT_EQ(FXLinearControlList::ControlState(button), FXControlState::Hover);
    EXPECT_EQ(button->State(), FXControlState::Hover);

    // Off the button, and after a paint pass that filled the template for other items, the
    // template is left in the hovered item's states.
    QTest::mouseMove(&list, list.ItemDisplayRect(1).topLeft() + QPoint(20, 90));
    EXPECT_EQ(FXLinearControlList::ControlState(button), FXControlState::None);
    EXPECT_EQ(button->State(), FXControlState::None);
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&list, OnButton(0));
    Paint();
    EXPECT_EQ(FXLinearControlList::ControlState(button), FXControlState::Hover);
    EXPECT_EQ(label->text(), QStringLiteral("Item 2")); // values of the last item painted
}

TEST(StringsList, CountFollowsTheStrings) {
    FXLinearStringsList list;
    EXPECT_TRUE(list.FullLine());
    EXPECT_EQ(list.ItemHeight(), 40);
    list.SetMultiSelect(true);
    list.SetItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    EXPECT_EQ(list.ItemCount(), 3);
    list.SetItemIndex(1);
    list.SetItemSelected(2, true);
    QSignalSpy select(&list, &FXDrawList::OnItemSelect);

    list.SetItem(0, QStringLiteral("uno")); // same count: the selection stays
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1, 2}));
    list.AddItem(QStringLiteral("four"));
    EXPECT_EQ(list.ItemCount(), 4);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(select.count(), 1);
    list.DeleteItem(7); // no such entry
    list.DeleteItem(0);
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("two"), QStringLiteral("three"),
                                         QStringLiteral("four")}));
    EXPECT_EQ(list.ItemRect(2), QRect(0, 96, list.DrawRect().width(), 40));
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST(StringsList, PaintsEachLineInTheForeground) {
    FXLinearStringsList list;
    list.resize(300, 200);
    list.SetItemMargins(QMargins(10, 0, 10, 0));
    list.SetItems({QStringLiteral("WWWWWWWW"), QString()});
    QImage image(list.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    list.PaintPass(painter);
    const auto inks = [&](int row) {
        int count = 0;
        const QRect r = list.ItemDisplayRect(row);
        const QRgb fill = image.pixel(r.right() - 2, r.center().y());
        for (int x = r.left(); x < r.left() + 120; ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                count += image.pixel(x, y) != fill;
        return count;
    };
    EXPECT_GT(inks(0), 20);
    EXPECT_EQ(inks(1), 0);
}

TEST(ControlListNested, TemplatePaintsAtTheItemInsideAWindow) {
    QWidget window;
    window.resize(600, 500);
    FXLinearControlList list(&window);
    list.move(100, 80);
    list.SetFullLine(true);
    list.SetItemHeight(100);
    auto* button = new FXButton(QStringLiteral("Open"), QString());
    button->setGeometry(150, 30, 100, 40);
    list.AddControlToItem(button);
    list.SetItemCount(5);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // The button's border and caption show in rows 0 and 1 where the template has it, and
    // nowhere else.
    const auto inked = [&](QPoint origin, QRect area) {
        const QRgb fill = image.pixel(origin + QPoint(20, 90));
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(origin + QPoint(x, y)) != fill;
        return count;
    };
    for (const int row : {0, 1}) {
        const QPoint origin = list.pos() + list.ItemDisplayRect(row).topLeft();
        EXPECT_GT(inked(origin, QRect(150, 30, 100, 40)), 100) << "row " << row;
        EXPECT_EQ(inked(origin, QRect(10, 30, 100, 40)), 0) << "row " << row;
    }
}

} // namespace
} // namespace quillet
