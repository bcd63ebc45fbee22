// Reading and writing catalogue records: a typical stored entry (about 1 KB) and a 5 MB array
// of 5,000 entries, against nlohmann/json on the same text.

#include "quillet/catalogue/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace quillet;

// One media entry as the catalogue stores it (about 1 KB).
QString EntryText(int n) {
    // The id is eight decimal digits of n, so with the fixed suffix n = 1 yields the last group
    // 00000001ABCD.
    const QString id = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return QStringLiteral(
               "{\"name\":\"The Long Voyage Home, part %1\",\"genre\":\"Drama, Adventure\","
               "\"year\":1999,\"rating\":7.5,\"creation-date\":45638.527682407,"
               "\"last-modified\":45639.104166667,"
               "\"files\":[\"\\/media\\/films\\/voyage-%1.mkv\",\"\\/media\\/films\\/extras\\/\","
               "\"https:\\/\\/example.org\\/title\\/%1\",\"C:\\\\Films\\\\Voyage\\\\\",\"\\/"
               "media\\/films\\/voyage-%1.en.srt\",\"\\/media\\/films\\/voyage-%1.no.srt\"],"
               "\"media-props\":{\"Studio\":\"Caf\u00e9 Productions\",\"Director\":\"A. "
               "\\\"Quoted\\\" Name\",\"Length\":\"112 min\",\"Country\":\"Norway\","
               "\"Language\":\"Norwegian, English\",\"Writer\":\"B. Writer\","
               "\"Music\":\"C. Composer\",\"Cast\":\"D. One, E. Two, F. Three, G. Four\","
               "\"Original title\":\"Den lange reisen\",\"Producer\":\"H. Producer, I. "
               "Producer\",\"Editor\":\"J. Editor\",\"Camera\":\"K. Camera\",\"Format\":\"Blu-ray, "
               "1080p, DTS-HD\",\"Location\":\"Shelf 4, box 12\",\"Notes\":\"Seen twice; "
               "restored print\\r\\nsecond line \\u20AC 12\"},"
               "\"id\":\"0F2C9A3E-1B7D-4C55-9E21-%2\",\"cover\":true,\"watched\":false,"
               "\"episodes\":[],\"extra\":null}")
        .arg(n)
        .arg(id + QStringLiteral("ABCD"));
}

QString ArrayText(int count) {
    QString text = QStringLiteral("[");
    // A comma goes before every entry but the first, so the text is valid JSON for any count, and
    // zero gives "[]".
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += EntryText(i);
    }
    return text + QLatin1Char(']');
}

// Throughput uses the UTF-8 size of the input in every case, writers included, so the MB/s figures
// compare across both libraries and both directions.
void SetBytes(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void ParseQuillet(benchmark::State& state, const QString& text) {
    // This parses straight from the QString already in memory, so no decoding is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(TJValue::ParseJson(text));
    SetBytes(state, text.toUtf8().size());
}

void ParseQuilletFromUtf8(benchmark::State& state, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // UTF-8 decoding is part of each timed parse here, as when the input arrives as file bytes.
    for (auto _ : state)
        benchmark::DoNotOptimize(TJValue::ParseJson(QString::fromUtf8(bytes)));
    SetBytes(state, bytes.size());
}

void ParseNlohmann(benchmark::State& state, const QString& text) {
    // nlohmann/json reads the UTF-8 bytes directly, so its closest counterpart is the FromUtf8
    // variant.
    const std::string bytes = text.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    SetBytes(state, static_cast<qsizetype>(bytes.size()));
}

void WriteQuillet(benchmark::State& state, const QString& text) {
    // The tree is parsed once outside the loop, so only ToJSON on it is timed.
    const IJValue value = TJValue::ParseJson(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(value->ToJSON());
    SetBytes(state, text.toUtf8().size());
}

void WriteQuilletToUtf8(benchmark::State& state, const QString& text) {
    // This is the same as WriteQuillet plus the UTF-8 encoding that putting the text into a file
    // needs.
    const IJValue value = TJValue::ParseJson(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(value->ToJSON().toUtf8());
    SetBytes(state, text.toUtf8().size());
}

void WriteNlohmann(benchmark::State& state, const QString& text) {
    // The value is built once, and each iteration times dump() to a compact std::string.
    const nlohmann::json value = nlohmann::json::parse(text.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(value.dump());
    SetBytes(state, text.toUtf8().size());
}

const QString& Entry() {
    // Function-local statics build each input once on first use and share it among all benchmarks,
    // so building the text stays out of every timing.
    static const QString text = EntryText(1);
    return text;
}

const QString& Array5000() {
    static const QString text = ArrayText(5000);
    return text;
}

// Nesting 500 levels deep around a large payload: the reader must stay linear in the size.
const QString& DeepLarge() {
    // Each of the 250 prefixes opens an object and an array, which makes 500 levels around 1,000
    // entries; the 250 closing "]}" pairs balance them exactly.
    static const QString text = QStringLiteral("{\"a\":[").repeated(250) + ArrayText(1000) +
                                QStringLiteral("]}").repeated(250);
    return text;
}

// Each wrapper binds one input to one helper so that the pair can be registered and reported under
// its own name.
void BM_EntryParse_Quillet(benchmark::State& s) {
    ParseQuillet(s, Entry());
}
void BM_EntryParse_QuilletFromUtf8(benchmark::State& s) {
    ParseQuilletFromUtf8(s, Entry());
}
void BM_EntryParse_Nlohmann(benchmark::State& s) {
    ParseNlohmann(s, Entry());
}
void BM_EntryWrite_Quillet(benchmark::State& s) {
    WriteQuillet(s, Entry());
}
void BM_EntryWrite_QuilletToUtf8(benchmark::State& s) {
    WriteQuilletToUtf8(s, Entry());
}
void BM_EntryWrite_Nlohmann(benchmark::State& s) {
    WriteNlohmann(s, Entry());
}
void BM_Array5000Parse_Quillet(benchmark::State& s) {
    ParseQuillet(s, Array5000());
}
void BM_Array5000Parse_QuilletFromUtf8(benchmark::State& s) {
    ParseQuilletFromUtf8(s, Array5000());
}
void BM_Array5000Parse_Nlohmann(benchmark::State& s) {
    ParseNlohmann(s, Array5000());
}
void BM_Array5000Write_Quillet(benchmark::State& s) {
    WriteQuillet(s, Array5000());
}
void BM_Array5000Write_QuilletToUtf8(benchmark::State& s) {
    WriteQuilletToUtf8(s, Array5000());
}
void BM_Array5000Write_Nlohmann(benchmark::State& s) {
    WriteNlohmann(s, Array5000());
}
void BM_DeepLargeParse_Quillet(benchmark::State& s) {
    ParseQuillet(s, DeepLarge());
}
void BM_DeepLargeParse_Nlohmann(benchmark::State& s) {
    ParseNlohmann(s, DeepLarge());
}

// Single-entry cases keep the library's default nanosecond unit, and the larger inputs below
// report milliseconds.
BENCHMARK(BM_EntryParse_Quillet);
BENCHMARK(BM_EntryParse_QuilletFromUtf8);
BENCHMARK(BM_EntryParse_Nlohmann);
BENCHMARK(BM_EntryWrite_Quillet);
BENCHMARK(BM_EntryWrite_QuilletToUtf8);
BENCHMARK(BM_EntryWrite_Nlohmann);
BENCHMARK(BM_Array5000Parse_Quillet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Array5000Parse_QuilletFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Array5000Parse_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Array5000Write_Quillet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Array5000Write_QuilletToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Array5000Write_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepLargeParse_Quillet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepLargeParse_Nlohmann)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
