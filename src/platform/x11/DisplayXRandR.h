#pragma once

#include <memory>

#include "platform/Display.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// The display services of an X server, through RandR. Online: the outputs with a connected
// monitor, in the server's order; identifier: the output's XID. Vendor, model and serial from
// the output's EDID property (0 without a valid one); built in for eDP, LVDS and DSI outputs;
// UUID as DisplayDrm makes it, from the output's name and EDID. Bounds: the CRTC's, measured
// from the main display's corner (the desktop's scale is not applied: one point per pixel);
// rotation from the CRTC's rotation bits. Mirroring: a CRTC, or its position and size, shared
// with an output listed earlier. Asleep: the server's DPMS level is not "on" (it is one for
// all outputs). Main: the RandR primary output when it is driven, else the output at the
// server's corner. Active: driven by a CRTC and not asleep. Thread-safe.
class DisplayXRandR final : public Display {
  public:
    explicit DisplayXRandR(std::shared_ptr<ConnessioneXRandR> connessione);

    std::vector<IdDisplay> online() override;
    std::vector<IdDisplay> attivi() override;
    std::optional<InfoDisplay> info(IdDisplay display) override;
    std::optional<IdDisplay> principale() override;
    // The changes are gathered in memory and applied on completa() under a server grab.
    // Permanently is the same as for the session: RandR keeps no configuration across a
    // logout; the desktop's own stored configuration is not written.
    std::unique_ptr<ConfigurazioneDisplay> configura() override;

  private:
    std::vector<InfoDisplay> infos();

    std::shared_ptr<ConnessioneXRandR> connessione_;
};

}  // namespace velarco
