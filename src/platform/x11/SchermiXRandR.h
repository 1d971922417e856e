#pragma once

#include <memory>

#include "platform/SchermiDesktop.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// The screens of an X server: its RandR monitors (XRRGetMonitors), the primary first. Name:
// the EDID monitor name of the monitor's first output, else that output's name, else the
// monitor's own. Frame: the monitor's geometry in screen space. Visible frame: the frame less
// the struts of the panels and docks that reach into it, within the window manager's work area
// (the one work area spans every monitor, so the struts say which monitor loses what); the
// whole frame when nothing would be left. Number: the first output's XID. The
// focused screen is not asked for: principale() gives the primary one. Thread-safe.
class SchermiXRandR final : public SchermiDesktop {
  public:
    explicit SchermiXRandR(std::shared_ptr<ConnessioneXRandR> connessione);

    std::vector<SchermoDesktop> elenco() override;
    std::optional<SchermoDesktop> principale() override;

  private:
    std::shared_ptr<ConnessioneXRandR> connessione_;
};

}  // namespace velarco
