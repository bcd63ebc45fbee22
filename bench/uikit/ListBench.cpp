/*
 * Measures the card grid in isolation. FXLinearLayout::Run lays out 100,000 cards, and an
 * FXLinearDrawList holding 1,000 or 100,000 cards does one paint pass half-way down its scroll
 * range. Painting reaches PaintCard through the list's OnDrawItem signal and draws cover-less
 * cards into a QImage, and the count of cards on screen is reported. main picks the offscreen
 * platform only when none is set.
 */
#include "uikit/FXDrawListScrollBar.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXLinearLayout.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace quillet;

// The main window's card grid: 175 x 250 cards, stretched, 8-pixel gaps.
FXLinearLayoutSettings CardSettings() {
    FXLinearLayoutSettings s;
    s.ItemWidth = 175;
    s.ItemHeight = 250;
    s.JustifyContent = FXContentJustify::Stretch;
    return s;
}

void BM_LayoutPass(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    // No item is hidden, so the pass has to place every one of the count cards.
    const std::vector<bool> visible(count, true);
    std::vector<QRect> rects;
    FXLinearLayout layout;
    for (auto _ : state) {
        // The same rects vector is reused across iterations, and DoNotOptimize on its data keeps
        // the pass from being discarded.
        layout.Run(CardSettings(), QRect(0, 0, 1908, 1068), visible, rects);
        benchmark::DoNotOptimize(rects.data());
    }
    // The items figure counts cards laid out, 100,000 per iteration here.
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}
BENCHMARK(BM_LayoutPass)->Arg(100000)->Unit(benchmark::kMillisecond);

// A card without its cover: the placeholder, the title band and the title.
void PaintCard(FXDrawList* list, int index, QRect r, QPainter* canvas) {
    // The cover placeholder is inset 5 pixels on every side, and the title band below covers the
    // card's bottom 40 pixels in black at 150/255 opacity.
    const QRect cover = r.adjusted(5, 5, -5, -5);
    canvas->fillRect(cover, QColor(220, 220, 220));
    const QRect band(r.left(), r.bottom() - 40, r.width(), 40);
    canvas->fillRect(band, QColor(0, 0, 0, 150));
    canvas->setPen(Qt::white);
    canvas->drawText(band.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Media entry %1").arg(index));
    if (index == list->ItemIndexHover())
        canvas->fillRect(r, QColor(0, 120, 212, 50));
}

void BM_PaintCardList(benchmark::State& state) {
    FXLinearDrawList list;
    list.resize(1920, 1080);
    list.SetItemWidth(175);
    list.SetItemHeight(250);
    list.SetJustifyContent(FXContentJustify::Stretch);
    list.SetMultiSelect(true);
    list.SetItemCount(int(state.range(0)));
    // Somewhere in the middle, where a user would scroll to.
    list.VertScrollBar()->setValue(list.VertScrollBar()->maximum() / 2);
    // PaintCard is a free function, so no receiver object is needed; each drawn item calls it with
    // the list, index, rectangle and painter.
    QObject::connect(&list, &FXDrawList::OnDrawItem, &PaintCard);
    QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is begun and ended inside each iteration, so its setup is part of every
        // timing.
        QPainter painter(&frame);
        list.PaintPass(painter);
    }
    state.counters["painted"] = double(list.VisibleList().size());
}
BENCHMARK(BM_PaintCardList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // An existing QT_QPA_PLATFORM is kept, so the list can also be run on a real platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
