// Cover codec speed: fitting and encoding a large picture, and decoding a cover for a card.
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/Graphic.h"
#include "quillet/catalogue/ItemMedia.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quillet;

namespace {

// A photo-like picture: smooth gradients with fine noise, so the encoder has real work.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(24));
            row[x] = qRgb((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256,
                          ((x + y) * 127 / (width + height) + noise) % 256);
        }
    }
    return image;
}

void BM_CoverLoad6000x4000(benchmark::State& state) {
    const TGraphic graphic(PhotoLike(6000, 4000));
    QTemporaryDir folder;
    TItemMedia media(folder.filePath(QStringLiteral("M.json")));
    for (auto _ : state)
        media.CoverLoad(graphic);
    if (media.CoverGet().size() != QSize(900, 700))
        state.SkipWithError("wrong cover size");
}
BENCHMARK(BM_CoverLoad6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the file write, to see the codec's share.
void BM_CoverFitAndEncode6000x4000(benchmark::State& state) {
    const TGraphic graphic(PhotoLike(6000, 4000));
    for (auto _ : state)
        benchmark::DoNotOptimize(graphic.CoverBytes());
}
BENCHMARK(BM_CoverFitAndEncode6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoverGet700x900(benchmark::State& state) {
    QTemporaryDir folder;
    TItemMedia media(folder.filePath(QStringLiteral("M.json")));
    media.CoverLoad(TGraphic(PhotoLike(1400, 1800)));
    for (auto _ : state) {
        const QImage cover = media.CoverGet();
        benchmark::DoNotOptimize(cover.constBits());
    }
    if (media.CoverGet().size() != QSize(700, 900))
        state.SkipWithError("wrong cover size");
}
BENCHMARK(BM_CoverGet700x900)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
