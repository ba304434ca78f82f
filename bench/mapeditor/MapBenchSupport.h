#pragma once

// What the map views' benchmarks share: the headless application they run in, the view
// docked in a borderless host at the size a benchmark asks for, and the thread's clock.

#include <functional>

class TForm;
class TFormMapViewer;

/** Seconds this thread has run: what a view costs on its one core, whatever else runs. */
double threadSeconds();

/**
 * Sizes Host so that View's frame has a client area of Width x Height (the frame's border and
 * scroll bars outside it) and tells View that its map is open. View fills Host's client area
 * and both are shown.
 */
void dockViewAt(TForm* Host, TFormMapViewer* View, int Width, int Height);

/**
 * Runs the registered benchmarks on the offscreen platform with settings of their own in a
 * temporary folder named after SettingsName, so the user's are never read or written.
 * MakeViews runs once the application and the class library are ready, DropViews after the
 * benchmarks, before the application ends. Answers main's exit code.
 */
int runMapBenchmarks(int argc, char** argv, const char* SettingsName,
                     const std::function<void()>& MakeViews,
                     const std::function<void()>& DropViews);
