/*
 * Maps dialog controls to patch-editor numbers: a button becomes a merge-source code, and a port
 * number becomes a patch port index or nothing.
 */
#include "patchsources.h"

#include "model/wire/settingslayout.h"

namespace PatchSources {

int portButtonSource(int n, const QString &checkText)
{
    if ((n == 9 || n == 11) && checkText.contains(QLatin1String("Profi")))
        return kProfibus;
    if ((n == 10 || n == 12) && checkText.contains(QLatin1String("Cue")))
        return kCueMemory;
    return n;
}

std::optional<int> patchPortIndex(int portNumber, bool gateway, const QString &softwareVersion)
{
    // Port 35 becomes 5; on a gateway not of the second generation the two inputs then come off,
    // giving 3. Second-generation port 29 becomes 9 and has no index.
    int index = portNumber;
    if (index > 30)
        index -= 30;
    if (index > 20)
        index -= 20;
    if (gateway) {
        // The second generation lists its eight ports in order; the others
        // count two inputs first.
        if (SettingsLayout::gatewayGeneration(softwareVersion) != SettingsLayout::GatewayGeneration::Second
            && index > 2)
            index -= 2;
        if (index < 1 || index > kGatewayPorts)
            return std::nullopt;
        return index;
    }
    if (index < 1 || index > kNodePorts)
        return std::nullopt;
    return index;
}

} // namespace PatchSources
