/*
 * Carries the state that CueAccess works out for a device over to the button; a missing value
 * leaves that property as it was.
 */
#include "firmware/cuebutton.h"

#include "firmware/core/cueaccess.h"

#include <QPushButton>

namespace CueButton {

void apply(QPushButton *button, const Device &device)
{
    const CueAccess::ButtonState state = CueAccess::buttonState(device);
    button->setVisible(state.shown);
    if (!state.shown)
        return;
    if (state.enabled)
        button->setEnabled(*state.enabled);
    if (state.toolTip)
        button->setToolTip(*state.toolTip);
}

} // namespace CueButton
