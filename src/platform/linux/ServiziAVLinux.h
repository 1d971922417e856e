#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ServiziAV.h"
#include "platform/linux/CanaleI2CLinux.h"
#include "platform/linux/ChiamateI2C.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/ConnettoriDrm.h"

namespace velarco {

// Why an i2c device could not be used, in words, for logs and support (EACCES when the user
// may not open it, ENOENT when i2c-dev is not loaded, EBUSY when a driver holds the monitor's
// address): "/dev/i2c-5: permission denied".
std::string testoProblema(const ProblemaAccesso& problema);

// The AV services of a Linux machine: one entry per DRM connector, whose DDC/CI travels on
// the connector's own I2C bus through i2c-dev (/dev/i2c-N, chip 0x37).
//
// An entry's id is the connector's name ("card0-DP-1"); its location is "External" for a
// connected connector of any type but eDP, LVDS and DSI, "Embedded" for those, and
// "Disconnected" for an external connector with nothing on it. Its display is the EDID's
// identity; its bus the device node as the machine names it.
//
// Every listing also unplugs the open channels of connectors that are gone or hold nothing
// any more. Thread-safe.
class ServiziAVLinux final : public ServiziAV {
  public:
    // The machine under `radice` ("/" for this one); system calls on the DDC buses through
    // `chiamate`; the connectors read through `connettori` (of that root), or afresh each time.
    explicit ServiziAVLinux(std::filesystem::path radice,
                            ChiamateI2C& chiamate = ChiamateI2C::delSistema(),
                            std::shared_ptr<ConnettoriDrm> connettori = nullptr);

    std::vector<VoceServizioAV> elenca() override;
    // None for an entry whose connector is missing, empty, or has no DDC bus, and when the
    // bus cannot be opened or addressed (see problemiAccesso).
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) override;

    // The buses that exist but could not be used the last time a channel was opened on them,
    // and those whose address a kernel driver holds, taken with I2C_SLAVE_FORCE as the field's
    // DDC/CI tools do, in device order. A bus that later opens plainly leaves the list.
    std::vector<ProblemaAccesso> problemiAccesso() override;

    // The entry of one connector.
    static VoceServizioAV voce(const ConnettoreDrm& connettore);

  private:
    std::filesystem::path radice_;
    ChiamateI2C& chiamate_;
    std::shared_ptr<ConnettoriDrm> connettori_;
    std::mutex mutex_;
    // The channels handed out, by connector, to unplug them with it.
    std::multimap<std::string, std::weak_ptr<CanaleI2CLinux>> canali_;
    std::map<int, ProblemaAccesso> problemi_;  // by bus number
};

}  // namespace velarco
