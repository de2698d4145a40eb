#pragma once

#include <optional>

class QDialog;

// The look of a small dialog the program asks something in (an address, an
// ID): a dialog window that, like the sheets, the window manager gives no
// frame, so no button to minimise or maximise it (the dialog's own buttons
// and Escape close it), in the colours of the panes rather than the
// desktop's, dark where it stands over the always dark onboarding. The
// dialog shows its title itself.
namespace DialogLook {

// Call before the dialog is shown; `dark` forces an appearance, none follows
// the desktop's.
void apply(QDialog *dialog, std::optional<bool> dark = std::nullopt);

} // namespace DialogLook
