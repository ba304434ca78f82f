#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Timer.h"

#include <map>

namespace vornrt {
class Player;
}

/**
 * The game window: it shows the game picture, takes the game's keys, runs the frame clock and
 * carries what the runtime extension adds to a window (its window procedure, system-menu
 * items, message timers). Every window message below WM_USER passes through the extension's
 * window procedure when one is in use, which passes it on to the form's own.
 */
class TFormGame : public TForm {
    VCL_CLASS(TFormGame, TForm)
public:
    using TForm::TForm;

    TTimer* FrameTimer = nullptr;
    TPopupMenu* SystemMenu = nullptr;
    TMenuItem* MenuClose = nullptr;

    void FormActivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDeactivate(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void FormPaint(TObject* Sender);
    void FrameTimerTimer(TObject* Sender);
    void MenuCloseClick(TObject* Sender);

    /** The player the window belongs to; set right after the window is made. */
    vornrt::Player* Game = nullptr;

    vornrt::Window window() { return reinterpret_cast<vornrt::Window>(Handle()); }
    /** The game window of a window handle; nil for any other. */
    static TFormGame* of(vornrt::Window Window);

    /** An item before Position of the system menu; null Text for a separator. */
    void insertSystemMenuItem(uint32_t Position, uint32_t Command, const char* Text);
    /** WM_TIMER with Id every Milliseconds through the window procedure. */
    void setMessageTimer(uintptr_t Id, uint32_t Milliseconds);

    void WndProc(TMessage& Message) override;
    void widgetGeometryChanged() override;

protected:
    void WMSysCommand(TMessage& Message);

private:
    static intptr_t ownProcedure(vornrt::Window Window, uint32_t Message, uintptr_t WParam,
                                 intptr_t LParam);
    void systemMenuItemClick(TObject* Sender);
    void messageTimerTimer(TObject* Sender);

    std::map<TObject*, uintptr_t> timerIds_;
};
