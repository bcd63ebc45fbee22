/*
 * Tests the slot store that maps string identifiers to values of any type. Slots keep their
 * positions, and freed slots are reused before the list grows. ClearStart, ClearValues, Clear and
 * destruction each release the values they remove. Layout turns the slot list into identifiers,
 * with an empty string for a free slot, so each test can compare positions directly.
 */
#include "common/Exception.h"
#include "common/SharedDataManager.h"

#include <gtest/gtest.h>
#include <memory>

using namespace quillet;

namespace {

// Identifiers slot by slot, "" for a free slot.
QStringList Layout(const TSharedDataManager& store) {
    QStringList ids;
    for (const TSharedDataInfo& slot : store.Data())
        ids.append(slot.Occupied() ? slot.Identifier : QString());
    return ids;
}

QString Id(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

TEST(SharedDataManager, SlotsKeepTheirPlacesAndFreedOnesAreReused) {
    TSharedDataManager store;
    store.SetValue(Id("a"), 1);
    store.SetValue(Id("b"), 2);
    store.SetValue(Id("c"), 3);
    store.SetValue(Id("b"), 20); // same slot
    EXPECT_EQ(Layout(store), (QStringList{Id("a"), Id("b"), Id("c")}));

    // Deleting b frees its slot in place rather than shifting c down, and deleting an unknown
    // identifier changes nothing.
    store.Delete(Id("b"));
    store.Delete(Id("nothing"));
    EXPECT_EQ(Layout(store), (QStringList{Id("a"), QString(), Id("c")}));
    EXPECT_EQ(store.Count(), 2);

    store.SetValue(Id("d"), 4); // takes the freed slot
    store.SetValue(Id("e"), 5); // appends
    EXPECT_EQ(Layout(store), (QStringList{Id("a"), Id("d"), Id("c"), Id("e")}));

    int value = 0;
    EXPECT_TRUE(store.TryGetValue(Id("d"), value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(store.TryGetValue(Id("b"), value));
    EXPECT_FALSE(store.Exists(Id("A"))); // identifiers are case-sensitive
    EXPECT_TRUE(store.Exists(Id("a")));
}

// Each case stores a, b, c and d, frees b, and then clears up to N occupied slots. N=2 frees a and
// c, skipping the already free slot of b, and leaves d. An N above the count frees all of them,
// and 0 or a negative N frees none.
TEST(SharedDataManager, ClearStartFreesTheFirstOccupiedSlotsInSlotOrder) {
    const struct {
        int clear;
        QStringList left;
    } cases[] = {
        {0, {Id("a"), QString(), Id("c"), Id("d")}},
        {2, {QString(), QString(), QString(), Id("d")}},
        {3, {QString(), QString(), QString(), QString()}},
        {9, {QString(), QString(), QString(), QString()}},
        {-1, {Id("a"), QString(), Id("c"), Id("d")}},
    };
    // A fresh store for each case keeps one case's clearing from affecting the next.
    for (const auto& c : cases) {
        TSharedDataManager store;
        for (const char* id : {"a", "b", "c", "d"})
            store.SetValue(Id(id), QString::fromLatin1(id));
        store.Delete(Id("b"));
        store.ClearStart(c.clear);
        EXPECT_EQ(Layout(store), c.left) << c.clear;
        EXPECT_EQ(store.Data().size(), 4u); // the list never shrinks
    }
}

TEST(SharedDataManager, ClearValuesHandsEachValueOverInSlotOrder) {
    TSharedDataManager store;
    store.SetValue(Id("x"), QStringLiteral("one"));
    store.SetValue(Id("y"), 2.5); // another type: dropped without a call
    store.SetValue(Id("z"), QStringLiteral("three"));
    store.Delete(Id("x"));
    store.SetValue(Id("w"), QStringLiteral("four"));

    QStringList seen;
    // Only QString values are handed to the callback, in slot order. w reused x's freed slot 0, so
    // "four" comes before "three". The callback adds "during-" entries while the sweep runs, and
    // those two entries make up the Count of 2 afterwards.
    store.ClearValues<QString>([&](QString& v) {
        seen.append(v);
        store.SetValue(QStringLiteral("during-") + v, 0); // the store stays usable
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("four"), QStringLiteral("three")}));
    EXPECT_FALSE(store.Exists(Id("w")));
    EXPECT_FALSE(store.Exists(Id("y")));
    EXPECT_EQ(store.Count(), 2);
}

TEST(SharedDataManager, IsTypeSafeAndReleasesWhatItOwns) {
    // use_count shows whether the store holds a copy of the pointer: 2 while it is stored, and
    // back to 1 once the value is replaced, cleared or destroyed.
    auto picture = std::make_shared<int>(7);
    {
        TSharedDataManager store;
        store.SetValue(Id("p"), picture);
        EXPECT_EQ(picture.use_count(), 2);
        EXPECT_EQ(store.Data()[0].TypeInfo(), typeid(std::shared_ptr<int>));

        QString wrong;
        // Reading a slot with the wrong type raises Exception; it does not simply return false.
        EXPECT_THROW(store.TryGetValue(Id("p"), wrong), Exception);

        // Replacing the value with a string drops the store's copy of the pointer.
        store.SetValue(Id("p"), Id("now a string")); // replacing changes the type in place
        EXPECT_EQ(picture.use_count(), 1);
        EXPECT_TRUE(store.TryGetValue(Id("p"), wrong));
        EXPECT_EQ(wrong, Id("now a string"));

        store.SetValue(Id("q"), picture);
        // Clear releases q's copy of the pointer and leaves the store empty but usable, as the
        // next SetValue shows.
        store.Clear();
        EXPECT_EQ(picture.use_count(), 1);
        EXPECT_EQ(store.Count(), 0);
        store.SetValue(Id("r"), picture);
    }
    EXPECT_EQ(picture.use_count(), 1); // destruction frees every slot
}
