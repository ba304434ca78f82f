// The map viewer against one frame at 60 Hz: a full repaint of a 1600 x 1200 view of a
// 500 x 500 map with 5000 events at each scale (drawn into the front board and copied onto
// the window) must take under a quarter of a frame (4 ms), a scroll by one step (the strips
// it uncovers drawn, the picture copied) under 2 ms. "of_budget" is the time over that budget:
// below 1 meets it.

#include "FormResources_questloom_foundation.h"
#include "FormResources_questloom_mapeditor.h"
#include "PictureResources_questloom_data.h"
#include "PictureResources_questloom_foundation.h"
#include "data/EditorMode.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/FoundationClasses.h"
#include "mapeditor/MapViewer.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int viewWidth = 1600;
constexpr int viewHeight = 1200;
constexpr Integer mapSide = 500;
constexpr Integer eventCount = 5000;
constexpr double repaintBudget = 0.004;
constexpr double scrollBudget = 0.002;

/** A pseudo-random sequence, so every run draws the same map. */
struct Sequence {
    uint32_t state = 12345;
    uint32_t next(uint32_t limit) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % limit;
    }
};

/** Mostly ordinary ground with water, autotiles, animated tiles, things on the upper layer and
 *  events scattered over it. */
void fillLargeMap(TVekMap& map) {
    map.Clear();
    map.ChipSetID = 1;
    map.SetWidth(mapSide);
    map.SetHeight(mapSide);
    Sequence random;
    for (Integer y = 0; y < mapSide; ++y) {
        for (Integer x = 0; x < mapSide; ++x) {
            const uint32_t kind = random.next(20);
            Integer lower = 5000 + Integer(random.next(144));
            if (kind < 3) {
                lower = Integer(random.next(3)) * 1000 + Integer(random.next(47));
            } else if (kind < 6) {
                lower = 4000 + Integer(random.next(12)) * 50 + Integer(random.next(47));
            } else if (kind < 7) {
                lower = 3000 + Integer(random.next(3)) * 50;
            }
            map.LowerLayer.SetChip(x, y, lower);
            if (random.next(4) == 0) {
                map.UpperLayer.SetChip(x, y, 10000 + Integer(random.next(144)));
            }
        }
    }
    for (Integer id = 1; id <= eventCount; ++id) {
        auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
        event->X = Integer(random.next(mapSide));
        event->Y = Integer(random.next(mapSide));
    }
}

/** The viewer in a window whose frame shows 1600 x 1200 pixels, lent a large map. */
struct LargeView {
    TVekChipSet tileSets;
    TVekMapTree tree;
    TVekMap map{1};
    std::unique_ptr<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    TFormMapViewer* viewer = nullptr;

    LargeView() {
        static_cast<TVekChipSetItem*>(tileSets.ItemByID(1))->ChipSetPicture = "Field";
        VekChipSet = &tileSets;
        TVekMapTreeItem* root = tree.AddMap(0, 0);
        root->ItemType = mtRoot;
        TVekMapTreeItem* item = tree.AddMap(0, 1);
        item->ItemType = mtMap;
        tree.CurrentMapID = 1;
        fillLargeMap(map);
        map.LoadChipSet();

        host->SetBorderStyle(bsNone);
        viewer = TFormMapViewer::Create(host.get());
        viewer->SetParent(host.get());
        viewer->SetAlign(alClient);
        viewer->MapTree = &tree;
        viewer->Map = &map;
        host->SetBounds(0, 0, viewWidth + 40, viewHeight + 40);
        viewer->Show();
        host->Show();
        // The frame's client area without its border and scroll bars.
        const int borderX = viewer->MapFrame->Width() - viewer->MapFrame->ClientWidth();
        const int borderY = viewer->MapFrame->Height() - viewer->MapFrame->ClientHeight();
        host->SetBounds(0, 0, viewWidth + borderX, viewHeight + borderY);
        viewer->MapOpened();
    }
    ~LargeView() { VekChipSet = nullptr; }

    /** What a paint of the window does: the front board brought up to date and copied. */
    void paint() { viewer->PaintBox->Repaint(); }
};

/** Made in main, within the application's lifetime. */
LargeView* theView = nullptr;

LargeView& largeView() {
    return *theView;
}

using Clock = std::chrono::steady_clock;

void reportBudget(benchmark::State& state, Clock::duration spent, double budget) {
    const double seconds = std::chrono::duration<double>(spent).count();
    state.counters["of_budget"] = seconds / double(state.iterations()) / budget;
}

void FullRepaint(benchmark::State& state) {
    LargeView& view = largeView();
    view.viewer->SetScale(Integer(state.range(0)));
    view.paint();
    if (view.viewer->ViewWidth() != viewWidth || view.viewer->ViewHeight() != viewHeight) {
        state.SkipWithError("the view is not 1600 x 1200");
        return;
    }
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        view.viewer->RedrawView();
        view.paint();
        spent += Clock::now() - start;
    }
    reportBudget(state, spent, repaintBudget);
}
BENCHMARK(FullRepaint)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

void RedrawOnly(benchmark::State& state) {
    LargeView& view = largeView();
    view.viewer->SetScale(Integer(state.range(0)));
    view.paint();
    for (auto _ : state) {
        view.viewer->RedrawView();
    }
}
BENCHMARK(RedrawOnly)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond);

void PaintOnly(benchmark::State& state) {
    LargeView& view = largeView();
    for (auto _ : state) {
        view.paint();
    }
}
BENCHMARK(PaintOnly)->Unit(benchmark::kMillisecond);

void ScrollOneStep(benchmark::State& state) {
    LargeView& view = largeView();
    view.viewer->SetScale(Integer(state.range(0)));
    TScrollFrame* frame = view.viewer->MapFrame;
    frame->HorzScrollBar()->SetPosition(1000);
    frame->VertScrollBar()->SetPosition(1000);
    view.paint();
    const int step = frame->HorzScrollBar()->Increment();
    int direction = 1;
    int steps = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        // Back and forth along both axes, one scroll-bar step at a time.
        const auto start = Clock::now();
        if (steps % 2 == 0) {
            frame->ScrollBy(direction * step, 0);
        } else {
            frame->ScrollBy(0, direction * step);
        }
        view.paint();
        spent += Clock::now() - start;
        if (++steps % 40 == 0) {
            direction = -direction;
        }
    }
    reportBudget(state, spent, scrollBudget);
}
BENCHMARK(ScrollOneStep)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Headless, with settings of its own: the benchmark never reads or writes the user's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string settings = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR")
                                                                         : "/tmp") +
                           "/mapeditor-bench.XXXXXX";
    if (mkdtemp(settings.data()) != nullptr) {
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    }
    QApplication qt(argc, argv);
    registerFormResources_questloom_foundation();
    registerFormResources_questloom_mapeditor();
    registerPictureResources_questloom_foundation();
    registerPictureResources_questloom_data();
    RegisterFoundationClasses();
    SetEditorModeQuery([] { return true; });
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    theView = new LargeView();
    benchmark::RunSpecifiedBenchmarks();
    delete theView;
    benchmark::Shutdown();
    DoneApplication();
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    return 0;
}
