/*
 * Switches a group of dialog controls on or off in one pass, choosing what else to change by each
 * control's run-time type.
 */
#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/Routines.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListBox.h"

void SetControlsEnabled(bool Enabled, const std::vector<TControl*>& Controls) {
    const TColor color = Enabled ? clWindow : clBtnFace;
    for (TControl* control : Controls) {
        control->SetEnabled(Enabled);
        // A label leaves the loop here, before a colour is set.
        if (dynamic_cast<TLabel*>(control) != nullptr) {
            continue;
        }
        if (auto* combo = dynamic_cast<TCustomComboBox*>(control)) {
            combo->SetColor(color);
            if (!Enabled) {
                // Index -1 means no selection; it is set only when disabling, so enabling leaves
                // the present choice alone.
                combo->SetItemIndex(-1);
            }
        } else if (dynamic_cast<TDialEdit*>(control) != nullptr ||
                   dynamic_cast<TOverEdit*>(control) != nullptr ||
                   dynamic_cast<TDashBox*>(control) != nullptr) {
            control->SetColor(color);
            if (!Enabled) {
                control->SetText(String());
            }
        } else if (dynamic_cast<TListBox*>(control) != nullptr) {
            // A list box changes colour only and keeps its selection when disabled.
            control->SetColor(color);
        }
    }
}
