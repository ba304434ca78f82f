// The map editor's tools on a 500 x 500 map in a 1600 x 1200 view at 32 pixels per cell: the
// fill tool over the whole lower layer (with tiles, and with autotiles, which every filled
// cell resolves) and a pen stroke across the view, each with the
// repaint of the window after it, against the 4 ms repaint of a frame. "ms" is the time the
// thread ran per fill (press, fill, release with its undo step, repaint) or per pen move
// (one cell further, repaint), "of_budget" that time over 4 ms; "repaint_ms" and
// "repaint_of_budget" the same for the repaint alone.

#include "MapBenchSupport.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "mapeditor/MapEditor.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int viewWidth = 1600;
constexpr int viewHeight = 1200;
constexpr Integer mapSide = 500;
constexpr double repaintBudget = 0.004;

/** Ground with a lattice of autotile walls every 25 cells with a door in each side of every
 *  room, so the fill reaches every ground cell and shapes the walls' borders. */
void fillLatticeMap(TVekMap& map) {
    map.Clear();
    map.ChipSetID = 1;
    map.SetWidth(mapSide);
    map.SetHeight(mapSide);
    for (Integer y = 0; y < mapSide; ++y) {
        for (Integer x = 0; x < mapSide; ++x) {
            const bool wall = (x % 25 == 12 || y % 25 == 12) && x % 25 != 3 && y % 25 != 3;
            map.LowerLayer.SetChip(x, y, wall ? 4046 : 5000);
        }
    }
}

struct EditorView {
    TVekChipSet tileSets;
    TVekMapTree tree;
    TVekMap map{1};
    std::unique_ptr<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    TFormMapEditor* editor = nullptr;

    EditorView() {
        static_cast<TVekChipSetItem*>(tileSets.ItemByID(1))->ChipSetPicture = "Field";
        VekChipSet = &tileSets;
        TVekMapTreeItem* root = tree.AddMap(0, 0);
        root->ItemType = mtRoot;
        tree.AddMap(0, 1)->ItemType = mtMap;
        tree.CurrentMapID = 1;
        fillLatticeMap(map);
        map.LoadChipSet();

        editor = TFormMapEditor::Create(host.get());
        editor->MapTree = &tree;
        editor->Map = &map;
        dockViewAt(host.get(), editor, viewWidth, viewHeight);
        editor->SetEditMode(TFormMapEditor::ModeLower);
        editor->MapFrame->HorzScrollBar()->SetPosition(100 * 32);
        editor->MapFrame->VertScrollBar()->SetPosition(100 * 32);
        editor->PaintBox->Repaint();
    }
    ~EditorView() { VekChipSet = nullptr; }

    void setPen(Integer chip) {
        TVekCurrentChip& block = editor->GetCurrentChip();
        block.Width = 1;
        block.Height = 1;
        block.SetChip(0, 0, chip);
        editor->CurrentChipChanged();
    }
    int pixelOf(Integer cell) const { return cell * 32 + 16; }
};

EditorView* theView = nullptr;

/**
 * Runs Edit and then Repaint once per iteration; reports the thread's time per iteration
 * ("ms", and over the 4 ms budget "of_budget") and of its repaint alone ("repaint_ms", and
 * "repaint_of_budget").
 */
template <class Edit, class Repaint>
void measure(benchmark::State& state, Edit&& edit, Repaint&& repaint) {
    double spent = 0;
    double repainting = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        edit();
        const double edited = threadSeconds();
        repaint();
        const double end = threadSeconds();
        spent += end - start;
        repainting += end - edited;
    }
    const double n = double(state.iterations());
    state.counters["ms"] = spent / n * 1000;
    state.counters["of_budget"] = spent / n / repaintBudget;
    state.counters["repaint_ms"] = repainting / n * 1000;
    state.counters["repaint_of_budget"] = repainting / n / repaintBudget;
}

// The fill over the whole ground, changing its tile each time (between two tiles, or between
// two autotiles, each of whose cells takes its shape), and the window repainted.
void fillWholeLayerWith(benchmark::State& state, Integer first, Integer second) {
    EditorView& view = *theView;
    TFormMapEditor& editor = *view.editor;
    editor.SetTool(TFormMapEditor::ToolFill);
    Integer chip = first;
    measure(
        state,
        [&] {
            chip = chip == first ? second : first;
            view.setPen(chip);
            editor.PaintBoxMouseDown(editor.PaintBox, mbLeft, {}, 16, 16);
            editor.DummyPaintBoxMouseUp(editor.DummyPaintBox, mbLeft, {}, 16, 16);
        },
        [&] { editor.PaintBox->Repaint(); });
    view.setPen(5000);
    editor.PaintBoxMouseDown(editor.PaintBox, mbLeft, {}, 16, 16);
    editor.DummyPaintBoxMouseUp(editor.DummyPaintBox, mbLeft, {}, 16, 16);
}

void FillWholeLayer(benchmark::State& state) {
    fillWholeLayerWith(state, 5010, 5020);
}
BENCHMARK(FillWholeLayer)->Unit(benchmark::kMillisecond);

void FillWholeLayerWithAutotiles(benchmark::State& state) {
    fillWholeLayerWith(state, 4549, 4599);
}
BENCHMARK(FillWholeLayerWithAutotiles)->Unit(benchmark::kMillisecond);

// A pen stroke across the view, one cell per mouse move, the window repainted after each.
void PenStrokeMove(benchmark::State& state) {
    EditorView& view = *theView;
    TFormMapEditor& editor = *view.editor;
    editor.SetTool(TFormMapEditor::ToolPen);
    view.setPen(4049);
    const int columns = viewWidth / 32;
    int column = 0;
    int row = 3;
    editor.PaintBoxMouseDown(editor.PaintBox, mbLeft, {}, view.pixelOf(0), view.pixelOf(row));
    editor.PaintBox->Repaint();
    measure(
        state,
        [&] {
            if (++column == columns) {
                editor.DummyPaintBoxMouseUp(editor.DummyPaintBox, mbLeft, {}, 0, 0);
                column = 0;
                row = (row + 1) % (viewHeight / 32);
                editor.PaintBoxMouseDown(editor.PaintBox, mbLeft, {}, view.pixelOf(0),
                                         view.pixelOf(row));
            } else {
                editor.DummyPaintBoxMouseMove(editor.DummyPaintBox, {}, view.pixelOf(column),
                                              view.pixelOf(row));
            }
        },
        [&] { editor.PaintBox->Repaint(); });
    editor.DummyPaintBoxMouseUp(editor.DummyPaintBox, mbLeft, {}, 0, 0);
}
BENCHMARK(PenStrokeMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runMapBenchmarks(
        argc, argv, "mapeditor-editor-bench", [] { theView = new EditorView(); },
        [] { delete theView; });
}
