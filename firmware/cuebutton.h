#pragma once

class Device;
class QPushButton;

namespace CueButton {

// Shows, enables and explains the device page's "Cues" button for the
// selected device (CueAccess::buttonState). Read the device under the
// device list's lock.
void apply(QPushButton *button, const Device &device);

} // namespace CueButton
