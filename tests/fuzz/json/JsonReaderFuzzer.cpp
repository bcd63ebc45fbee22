// Feeds arbitrary bytes, decoded as a record file would be, to the JSON reader. The reader must
// never crash, must give the same value or the same error as the plain slicing reader, and
// whatever it reads must write out and read back unchanged.

#include "catalogue/JsonSlicingReference.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Mismatch(const char* what, const QString& a, const QString& b) {
    std::fprintf(stderr, "%s\n  one-pass: %s\n  slicing:  %s\n", what, qPrintable(a),
                 qPrintable(b));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillet;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IJValue value;
    QString outcome;
    try {
        value = TJValue::ParseJson(text);
        outcome = QStringLiteral("ok:") + reference::Describe(value);
    } catch (const Exception& e) {
        outcome = QStringLiteral("error:") + e.message();
    }
    // The slicing reader's cost grows with depth times size; keep its inputs small.
    if (size <= 4096) {
        const QString expected =
            reference::Outcome([](const QString& t) { return reference::Parse(t); }, text);
        if (outcome != expected)
            Mismatch("readers disagree", outcome, expected);
    }
    if (value) {
        const QString compact = value->ToJSON();
        const QString again = TJValue::ParseJson(compact)->ToJSON();
        if (again != compact)
            Mismatch("compact text does not read back", again, compact);
        const QString formatted = TJValue::ParseJson(value->Format(4, 0))->ToJSON();
        if (formatted != compact)
            Mismatch("indented text does not read back", formatted, compact);
    }
    return 0;
}
