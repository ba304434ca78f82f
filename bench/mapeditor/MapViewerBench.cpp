// The map viewer against one frame at 60 Hz: a full repaint of a 1600 x 1200 view of a
// 500 x 500 map with 5000 events at each scale must take under a quarter of a frame (4 ms), a
// scroll by one step under 2 ms, on one core. "ms" is the time the thread ran per repaint or
// scroll, "of_budget" that time over the budget: below 1 meets it. The map editor, which the
// main window shows, is held to the same budgets in each of its ways of drawing.

#include "MapBenchSupport.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapViewer.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

#include <benchmark/benchmark.h>
#include <cstdint>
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

/** The tile sets, the map tree and a large map that the views are lent. */
struct LargeProject {
    TVekChipSet tileSets;
    TVekMapTree tree;
    TVekMap map{1};

    LargeProject() {
        static_cast<TVekChipSetItem*>(tileSets.ItemByID(1))->ChipSetPicture = "Field";
        VekChipSet = &tileSets;
        TVekMapTreeItem* root = tree.AddMap(0, 0);
        root->ItemType = mtRoot;
        TVekMapTreeItem* item = tree.AddMap(0, 1);
        item->ItemType = mtMap;
        tree.CurrentMapID = 1;
        fillLargeMap(map);
        map.LoadChipSet();
    }
    ~LargeProject() { VekChipSet = nullptr; }
};

/** A view of the class Form in a window whose frame shows 1600 x 1200 pixels, lent the large
 *  map. */
template <class Form>
struct LargeView {
    std::unique_ptr<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    Form* viewer = nullptr;

    explicit LargeView(LargeProject& project) {
        viewer = Form::Create(host.get());
        viewer->MapTree = &project.tree;
        viewer->Map = &project.map;
        dockViewAt(host.get(), viewer, viewWidth, viewHeight);
    }

    /** What a paint of the window does: the front board brought up to date and copied. */
    void paint() { viewer->PaintBox->Repaint(); }
};

/** Made in main, within the application's lifetime. */
LargeProject* theProject = nullptr;
LargeView<TFormMapViewer>* theView = nullptr;
LargeView<TFormMapEditor>* theEditor = nullptr;

LargeView<TFormMapViewer>& largeView() {
    return *theView;
}

/** Runs Step once per iteration and reports its time on the thread over the budget. */
template <class Step>
void measure(benchmark::State& state, double budget, Step&& step) {
    double spent = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        step();
        spent += threadSeconds() - start;
    }
    state.counters["ms"] = spent / double(state.iterations()) * 1000;
    state.counters["of_budget"] = spent / double(state.iterations()) / budget;
}

/** The view at a scale, its whole window painted once. */
template <class Form>
Form& showAt(benchmark::State& state, LargeView<Form>& view) {
    view.viewer->SetScale(Integer(state.range(0)));
    view.paint();
    if (view.viewer->ViewWidth() != viewWidth || view.viewer->ViewHeight() != viewHeight) {
        state.SkipWithError("the view is not 1600 x 1200");
    }
    return *view.viewer;
}

TFormMapViewer& viewAt(benchmark::State& state) {
    return showAt(state, largeView());
}

/** One scroll-bar step, back and forth along both axes in turn. */
struct Stepper {
    explicit Stepper(TFormMapViewer& viewer) : frame(viewer.MapFrame) {
        frame->HorzScrollBar()->SetPosition(frame->HorzScrollBar()->Range() / 2);
        frame->VertScrollBar()->SetPosition(frame->VertScrollBar()->Range() / 2);
    }
    void step() {
        const int distance = direction * frame->HorzScrollBar()->Increment();
        if (steps % 2 == 0) {
            frame->ScrollBy(distance, 0);
        } else {
            frame->ScrollBy(0, distance);
        }
        if (++steps % 40 == 0) {
            direction = -direction;
        }
    }
    TScrollFrame* frame;
    int direction = 1;
    int steps = 0;
};

// The view's own work: every visible cell drawn into the front board, and after a scroll the
// front board shifted and the uncovered strips drawn.
void Repaint(benchmark::State& state) {
    TFormMapViewer& viewer = viewAt(state);
    measure(state, repaintBudget, [&] { viewer.RedrawView(); });
}
BENCHMARK(Repaint)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

void Scroll(benchmark::State& state) {
    TFormMapViewer& viewer = viewAt(state);
    Stepper stepper(viewer);
    measure(state, scrollBudget, [&] {
        stepper.step();
        viewer.ScrollView();
    });
}
BENCHMARK(Scroll)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

// The same with the front board copied onto the window's pixels, as the paint box's paint
// does it.
void RepaintOntoWindow(benchmark::State& state) {
    TFormMapViewer& viewer = viewAt(state);
    measure(state, repaintBudget, [&] {
        viewer.RedrawView();
        viewer.PaintBoxPaint(viewer.PaintBox);
    });
}
BENCHMARK(RepaintOntoWindow)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

void ScrollOntoWindow(benchmark::State& state) {
    TFormMapViewer& viewer = viewAt(state);
    Stepper stepper(viewer);
    measure(state, scrollBudget, [&] {
        stepper.step();
        viewer.PaintBoxPaint(viewer.PaintBox);
    });
}
BENCHMARK(ScrollOntoWindow)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

// The toolkit's part after that: the window painted through the toolkit and handed to the
// (offscreen) screen, the front board copy included.
void WindowPaint(benchmark::State& state) {
    LargeView<TFormMapViewer>& view = largeView();
    measure(state, repaintBudget, [&] { view.paint(); });
}
BENCHMARK(WindowPaint)->Unit(benchmark::kMillisecond);

// The map editor, which the main window shows, in each of the ways it draws: 0 the lower layer
// with a drawing tool (the upper layer dimmed), 1 the upper layer with a drawing tool (the
// lower layer dimmed), 2 the event layer (grid and event graphics), 3 no edit mode (as the
// viewer). Its repaint and its scroll, each copied onto the window.

/** What the second argument of an editor benchmark names. */
constexpr Byte editorModes[] = {TFormMapEditor::ModeLower, TFormMapEditor::ModeUpper,
                                TFormMapEditor::ModeEvents, TFormMapEditor::ModeNone};
constexpr const char* editorModeNames[] = {"lower", "upper", "events", "none"};

TFormMapEditor& editorAt(benchmark::State& state) {
    TFormMapEditor& editor = *theEditor->viewer;
    const auto mode = size_t(state.range(1));
    editor.SetEditMode(editorModes[mode]);
    editor.SetTool(TFormMapEditor::ToolPen);
    state.SetLabel(editorModeNames[mode]);
    return showAt(state, *theEditor);
}

void editorArguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"scale", "mode"});
    for (const int mode : {0, 1, 2, 3}) {
        for (const int scale : {32, 16, 8, 4}) {
            benchmark->Args({scale, mode});
        }
    }
    benchmark->Unit(benchmark::kMillisecond);
}

void EditorRepaintOntoWindow(benchmark::State& state) {
    TFormMapEditor& editor = editorAt(state);
    measure(state, repaintBudget, [&] {
        editor.RedrawView();
        editor.PaintBoxPaint(editor.PaintBox);
    });
}
BENCHMARK(EditorRepaintOntoWindow)->Apply(editorArguments);

void EditorScrollOntoWindow(benchmark::State& state) {
    TFormMapEditor& editor = editorAt(state);
    Stepper stepper(editor);
    measure(state, scrollBudget, [&] {
        stepper.step();
        editor.PaintBoxPaint(editor.PaintBox);
    });
}
BENCHMARK(EditorScrollOntoWindow)->Apply(editorArguments);

} // namespace

int main(int argc, char** argv) {
    return runMapBenchmarks(
        argc, argv, "mapeditor-bench",
        [] {
            theProject = new LargeProject();
            theView = new LargeView<TFormMapViewer>(*theProject);
            theEditor = new LargeView<TFormMapEditor>(*theProject);
        },
        [] {
            delete theEditor;
            delete theView;
            delete theProject;
        });
}
