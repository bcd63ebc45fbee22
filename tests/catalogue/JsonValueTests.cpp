/*
 * Checks the Json value model through its public calls. It covers which kind tests and accessors
 * each value answers, and that containers store and hand out copies unless reached through
 * GetMemory. It also covers how objects keep, sort and reorder keys, the exact messages failed
 * calls raise, and how string lists and dictionaries convert. Most expectations compare ToJSON
 * text, so order and nesting are checked together.
 */
#include "common/Exception.h"
#include "quillet/catalogue/Json.h"

#include <functional>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// The message of the Exception fn raises, or "" when it raises none.
QString ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

TEST(JsonValue, KindsAnswerTheirTestsAndConversions) {
    struct Kind {
        IJValue value;
        const char* answers; // letters of the Is... tests that are true: O A S I F B
    };
    // An integer answers both the integer and the float test, and both the created and the
    // default-constructed null value answer none.
    const Kind kinds[] = {
        {TJObject::CreateNew(), "O"},
        {TJArray::CreateNew(), "A"},
        {TJValue::CreateNew(QStringLiteral("s")), "S"},
        {TJValue::CreateNew(7), "IF"},
        {TJValue::CreateNew(2.5), "F"},
        {TJValue::CreateNew(true), "B"},
        {TJValue::CreateNew(), ""},
        {std::make_shared<TJValue>(), ""},
    };
    const struct {
        char letter;
        std::function<bool(const IJValue&)> is;
        std::function<void(const IJValue&)> as;
        const char* message;
    } tests[] = {
        {'O', [](auto& v) { return v->IsObject(); }, [](auto& v) { v->AsObject(); },
         "JValue is not of [OBJECT] type."},
        {'A', [](auto& v) { return v->IsArray(); }, [](auto& v) { v->AsArray(); },
         "JValue is not of [ARRAY] type."},
        {'S', [](auto& v) { return v->IsString(); }, [](auto& v) { v->AsString(); },
         "JValue is not of [STRING] type."},
        {'I', [](auto& v) { return v->IsInteger(); }, [](auto& v) { v->AsInteger(); },
         "JValue is not of [INTEGER] type."},
        {'F', [](auto& v) { return v->IsFloat(); }, [](auto& v) { v->AsFloat(); },
         "JValue is not of [FLOAT] type."},
        {'B', [](auto& v) { return v->IsBoolean(); }, [](auto& v) { v->AsBoolean(); },
         "JValue is not of [BOOLEAN] type."},
    };
    // For each kind and test, the Is call must match the table, and the As call must succeed
    // exactly when it does and otherwise raise that kind's message.
    for (const Kind& kind : kinds) {
        const QString answers = QString::fromLatin1(kind.answers);
        EXPECT_EQ(kind.value->IsNull(), answers.isEmpty());
        for (const auto& test : tests) {
            const bool expected = answers.contains(QLatin1Char(test.letter));
            EXPECT_EQ(test.is(kind.value), expected) << kind.answers << " " << test.letter;
            EXPECT_EQ(ErrorOf([&] { test.as(kind.value); }),
                      expected ? QString() : QString::fromLatin1(test.message))
                << kind.answers << " " << test.letter;
        }
    }
    // An integer read as a float keeps its value, and a null value writes as the text null.
    EXPECT_EQ(TJValue::CreateNew(-7)->AsFloat(), -7.0);
    EXPECT_EQ(TJValue::CreateNew(std::make_shared<TJValue>()->ToJSON())->AsString(),
              QStringLiteral("null"));
    // A string literal is a string, never a boolean.
    EXPECT_TRUE(TJValue::CreateNew("text")->IsString());
}

TEST(JsonValue, ContainersStoreAndHandOutCopies) {
    IJObject inner = TJObject::CreateNew();
    inner->Put(QStringLiteral("x"), 1);
    IJObject object = TJObject::CreateNew();
    object->Put(QStringLiteral("inner"), inner);
    inner->Put(QStringLiteral("x"), 2); // the container kept its own copy
    EXPECT_EQ(object->ToJSON(), QStringLiteral("{\"inner\":{\"x\":1}}"));

    // Get hands out a copy, so changing it leaves the stored object alone, while GetMemory reaches
    // the stored value itself.
    object->Get(QStringLiteral("inner"))->AsObject()->Put(QStringLiteral("y"), 3);
    EXPECT_EQ(object->ToJSON(), QStringLiteral("{\"inner\":{\"x\":1}}"));
    object->GetMemory(QStringLiteral("inner"))->AsObject()->Put(QStringLiteral("y"), 3);
    EXPECT_EQ(object->ToJSON(), QStringLiteral("{\"inner\":{\"x\":1,\"y\":3}}"));

    // Add and Insert store copies too, so clearing object afterwards leaves both elements intact;
    // below, GetMemory(0) changes the first element, Get(1) only a copy.
    IJArray array = TJArray::CreateNew();
    array->Add(object);
    array->Insert(0, object);
    object->Clear();
    EXPECT_EQ(array->ToJSON(),
              QStringLiteral("[{\"inner\":{\"x\":1,\"y\":3}},{\"inner\":{\"x\":1,\"y\":3}}]"));
    array->GetMemory(0)->AsObject()->Clear();
    array->Get(1)->AsObject()->Clear();
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[{},{\"inner\":{\"x\":1,\"y\":3}}]"));

    // On a hit KeyExists fills seen with a copy, so clearing it leaves the array as it was; on a
    // miss it resets seen to nullptr.
    IJValue seen;
    EXPECT_TRUE(array->Get(1)->AsObject()->KeyExists(QStringLiteral("inner"), seen));
    seen->AsObject()->Clear();
    EXPECT_FALSE(array->Get(1)->AsObject()->KeyExists(QStringLiteral("nope"), seen));
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[{},{\"inner\":{\"x\":1,\"y\":3}}]"));

    // A copied object keeps its order and has Sorted off.
    IJObject sorted = TJObject::CreateNew();
    sorted->Put(QStringLiteral("b"), 1);
    sorted->Put(QStringLiteral("a"), 2);
    sorted->SetSorted(true);
    // Sorting already put a before b, and the copy keeps that order with Sorted off.
    const IJObject copy = sorted->Copy()->AsObject();
    EXPECT_FALSE(copy->Sorted());
    EXPECT_EQ(copy->ToJSON(), QStringLiteral("{\"a\":2,\"b\":1}"));

    // An empty handle stores null rather than failing later.
    array->Add(IJValue());
    // Put with an empty handle replaces the first element with null, giving null, the object,
    // null.
    array->Put(0, IJValue());
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[null,{\"inner\":{\"x\":1,\"y\":3}},null]"));
}

TEST(JsonValue, PutTakesEveryKindOfValue) {
    IJObject object = TJObject::CreateNew();
    object->Put(QStringLiteral("s"), QStringLiteral("text"));
    object->Put(QStringLiteral("i"), 42);
    object->Put(QStringLiteral("f"), 0.5);
    object->Put(QStringLiteral("b"), false);
    object->Put(QStringLiteral("v"), TJValue::CreateNew());
    object->Put(QStringLiteral("c"), "literal");
    EXPECT_EQ(object->ToJSON(),
              QStringLiteral("{\"s\":\"text\",\"i\":42,\"f\":0.5,\"b\":false,\"v\":null,"
                             "\"c\":\"literal\"}"));
    // Put by index replaces the value at that position and keeps its key, so index 0 turns s into
    // an empty array.
    object->Put(1, QStringLiteral("x"));
    object->Put(2, 3);
    object->Put(3, true);
    object->Put(4, 1.25);
    object->Put(0, TJArray::CreateNew());
    EXPECT_EQ(object->ToJSON(),
              QStringLiteral("{\"s\":[],\"i\":\"x\",\"f\":3,\"b\":true,\"v\":1.25,"
                             "\"c\":\"literal\"}"));

    IJArray array = TJArray::CreateNew();
    array->Add(QStringLiteral("a"));
    array->Add(1);
    array->Add(1.5);
    array->Add(true);
    array->Insert(0, false);
    // Insert at the current count appends: after Insert(0, false) there are five elements, so 2
    // lands last. The two Insert(1, ...) calls then put b and 2.5 before a, and the Put calls
    // replace positions 0 to 3.
    array->Insert(5, 2);
    array->Insert(1, 2.5);
    array->Insert(1, QStringLiteral("b"));
    array->Put(0, QStringLiteral("c"));
    array->Put(1, 9);
    array->Put(2, 9.5);
    array->Put(3, false);
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[\"c\",9,9.5,false,1,1.5,true,2]"));
    // Removing index 0 leaves seven elements, which ForEach visits in order.
    array->Remove(0);
    EXPECT_EQ(array->Count(), 7);
    QStringList walked;
    array->ForEach([&](const IJValue& v) { walked << v->ToJSON(); });
    EXPECT_EQ(walked.join(QLatin1Char(' ')), QStringLiteral("9 9.5 false 1 1.5 true 2"));
}

TEST(JsonValue, ObjectOrderSortingAndRenaming) {
    IJObject object = TJObject::CreateNew();
    for (const char* key : {"d", "b", "a", "c"})
        object->Put(QString::fromLatin1(key), 0);
    auto keys = [&] {
        QString out;
        object->ForEach([&](const QString& key, const IJValue&) { out += key; });
        return out;
    };
    EXPECT_EQ(keys(), QStringLiteral("dbac"));
    // GetKeyIndex compares case-sensitively and gives -1 for a missing key.
    EXPECT_EQ(object->GetKeyIndex(QStringLiteral("a")), 2);
    EXPECT_EQ(object->GetKeyIndex(QStringLiteral("A")), -1);

    // SetSorted(true) reorders at once; while it is on, Put and Rename place keys in ordinal
    // order, where B comes before a.
    object->SetSorted(true);
    EXPECT_EQ(keys(), QStringLiteral("abcd"));
    object->Put(QStringLiteral("bb"), 1);
    object->Put(QStringLiteral("B"), 1); // ordinal: upper case first
    EXPECT_EQ(keys(), QStringLiteral("Babbbcd"));
    // In B, a, b, bb, c, d the key c sits at index 4.
    EXPECT_EQ(object->GetKeyIndex(QStringLiteral("c")), 4);
    object->Rename(QStringLiteral("B"), QStringLiteral("z"));
    EXPECT_EQ(keys(), QStringLiteral("abbbcdz"));
    object->SetSorted(false);
    // With sorting off, a new key is appended again.
    object->Put(QStringLiteral("e"), 1);
    EXPECT_EQ(keys(), QStringLiteral("abbbcdze"));

    object->MoveBefore(QStringLiteral("e"), QStringLiteral("a"));
    EXPECT_EQ(keys(), QStringLiteral("eabbbcdz"));
    // Turning sorting on reorders to a, b, bb, c, d, e, z; SwitchWith then swaps a and z and turns
    // Sorted off.
    object->SetSorted(true);
    object->SwitchWith(QStringLiteral("a"), QStringLiteral("z"));
    EXPECT_FALSE(object->Sorted());
    EXPECT_EQ(keys(), QStringLiteral("zbbbcdea"));
    // Swapping positions 0 and 6 gives a, b, bb, c, d, e, z; MoveBefore(0, 2) then leaves a at
    // index 2, after b and bb.
    object->SwitchWith(0, 6);
    object->MoveBefore(0, 2);
    EXPECT_EQ(keys(), QStringLiteral("bbbacdez"));
    // Renaming a key to its own name raises nothing.
    object->Rename(QStringLiteral("a"), QStringLiteral("a"));
    object->Rename(0, QStringLiteral("y"));
    EXPECT_EQ(object->GetItemKey(0), QStringLiteral("y"));
    object->Remove(QStringLiteral("y"));
    // Removing y and then index 0, now bb, leaves a, c, d, e, z.
    object->Remove(0);
    EXPECT_EQ(keys(), QStringLiteral("acdez"));
    // Sort orders the keys once without switching Sorted on.
    object->Sort();
    EXPECT_FALSE(object->Sorted());
    EXPECT_EQ(object->Count(), 5);
}

TEST(JsonValue, ObjectAndArrayErrors) {
    IJObject object = TJObject::CreateNew();
    object->Put(QStringLiteral("a"), 1);
    object->Put(QStringLiteral("b"), 2);
    const QString noKey = QStringLiteral("There is no key with the name \"x\".");
    // Every lookup by name raises the same message, including MoveBefore with a missing target and
    // SwitchWith with a missing first key.
    EXPECT_EQ(ErrorOf([&] { object->Get(QStringLiteral("x")); }), noKey);
    EXPECT_EQ(ErrorOf([&] { object->GetMemory(QStringLiteral("x")); }), noKey);
    EXPECT_EQ(ErrorOf([&] { object->Remove(QStringLiteral("x")); }), noKey);
    EXPECT_EQ(ErrorOf([&] { object->Rename(QStringLiteral("x"), QStringLiteral("y")); }), noKey);
    EXPECT_EQ(ErrorOf([&] { object->MoveBefore(QStringLiteral("a"), QStringLiteral("x")); }),
              noKey);
    EXPECT_EQ(ErrorOf([&] { object->SwitchWith(QStringLiteral("x"), QStringLiteral("a")); }),
              noKey);
    // Renaming onto an existing key raises its own message, whether the key is given by name or by
    // index.
    EXPECT_EQ(ErrorOf([&] { object->Rename(QStringLiteral("a"), QStringLiteral("b")); }),
              QStringLiteral("A key with the name \"b\" already exists."));
    EXPECT_EQ(ErrorOf([&] { object->Rename(1, QStringLiteral("b")); }),
              QStringLiteral("A key with the name \"b\" already exists."));
    // With two keys, -1 and 2 are both out of range, and the message carries the bad index.
    for (int bad : {-1, 2}) {
        const QString message = QStringLiteral("List index out of bounds (%1)").arg(bad);
        EXPECT_EQ(ErrorOf([&] { object->Get(bad); }), message);
        EXPECT_EQ(ErrorOf([&] { object->GetItemKey(bad); }), message);
        EXPECT_EQ(ErrorOf([&] { object->Put(bad, 1); }), message);
        EXPECT_EQ(ErrorOf([&] { object->Remove(bad); }), message);
        EXPECT_EQ(ErrorOf([&] { object->SwitchWith(0, bad); }), message);
    }
    // None of the failed calls changed the object.
    EXPECT_EQ(object->ToJSON(), QStringLiteral("{\"a\":1,\"b\":2}"));

    IJArray array = TJArray::CreateNew();
    array->Add(1);
    EXPECT_EQ(ErrorOf([&] { array->Get(1); }), QStringLiteral("List index out of bounds (1)"));
    EXPECT_EQ(ErrorOf([&] { array->Put(-1, 1); }), QStringLiteral("List index out of bounds (-1)"));
    // Insert takes the count as a position but not one past it, so 2 fails on a one-element array.
    EXPECT_EQ(ErrorOf([&] { array->Insert(2, 1); }),
              QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(ErrorOf([&] { array->Remove(1); }), QStringLiteral("List index out of bounds (1)"));
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[1]"));
}

TEST(JsonValue, ForEachSurvivesChangesDuringTheWalk) {
    IJObject object = TJObject::CreateNew();
    for (int i = 0; i < 20; ++i)
        object->Put(QString::number(i), i);
    int calls = 0;
    // Removing the current key inside the callback neither skips nor repeats a member: all 20 are
    // visited once and the object ends empty.
    object->ForEach([&](const QString& key, const IJValue&) {
        ++calls;
        object->Remove(key);
    });
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(object->Count(), 0);
}

TEST(JsonConvert, StringListsAndMaps) {
    const QStringList list = {QStringLiteral("b"), QStringLiteral("a"), QString()};
    // String lists round-trip in order, the empty string included.
    const IJArray array = JsonArrayFromStrings(list);
    EXPECT_EQ(array->ToJSON(), QStringLiteral("[\"b\",\"a\",\"\"]"));
    EXPECT_EQ(JsonArrayToStrings(array), list);

    const TJStringDictionary map = {{QStringLiteral("Studio"), QStringLiteral("A")},
                                    {QStringLiteral("Director"), QStringLiteral("B")}};
    const IJObject object = JsonObjectFromDictionary(map);
    // Director comes out before Studio, not in the order the initializer lists them.
    EXPECT_EQ(object->ToJSON(), QStringLiteral("{\"Director\":\"B\",\"Studio\":\"A\"}"));
    EXPECT_EQ(JsonObjectToDictionary(object), map);

    // Any member that is not a string raises the string kind's message.
    const QString notString = QStringLiteral("JValue is not of [STRING] type.");
    EXPECT_EQ(ErrorOf([] { JsonArrayToStrings(TJValue::ParseJson(QStringLiteral("[\"a\",1]"))); }),
              notString);
    EXPECT_EQ(
        ErrorOf([] { JsonObjectToDictionary(TJValue::ParseJson(QStringLiteral("{\"a\":[]}"))); }),
        notString);
    // A wrong container kind, an empty handle or a scalar raises the cast message instead.
    const QString cast = QStringLiteral("Interface not supported");
    EXPECT_EQ(ErrorOf([&] { JsonArrayToStrings(object); }), cast);
    EXPECT_EQ(ErrorOf([&] { JsonObjectToDictionary(array); }), cast);
    EXPECT_EQ(ErrorOf([] { JsonArrayToStrings(IJValue()); }), cast);
    EXPECT_EQ(ErrorOf([] { JsonObjectToDictionary(TJValue::CreateNew(1)); }), cast);
}

} // namespace
} // namespace quillet
