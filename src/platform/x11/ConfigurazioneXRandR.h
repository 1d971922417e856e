#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/Display.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

struct StatoXRandR;

// A display configuration on an X server: origins and mirroring gathered in memory, then set
// together on completa() (StatoXRandR::applica). Origins are in display space; the displays
// are shifted so that none lies left of or above the server's corner, and the display that
// ends at the display-space origin becomes the primary output. Mirroring puts the display at
// its source's position in a mode of its own of the source's size; ending it gives the display
// its preferred mode right of the others. Permanently is the same as for the session.
class ConfigurazioneXRandR final : public ConfigurazioneDisplay {
  public:
    explicit ConfigurazioneXRandR(std::shared_ptr<ConnessioneXRandR> connessione);

    bool origine(IdDisplay display, int x, int y) override;
    bool duplica(IdDisplay display, std::optional<IdDisplay> sorgente) override;
    bool completa(DurataConfigurazione durata) override;
    void annulla() override;

  private:
    bool conosciuto(IdDisplay display);
    // The CRTCs as the gathered changes leave them, and the new primary output (0 to keep
    // it); none when the changes cannot be made on this server.
    std::optional<std::pair<std::map<XidX, CrtcX>, XidX>> pianifica(const StatoXRandR& stato) const;

    std::shared_ptr<ConnessioneXRandR> connessione_;
    std::map<IdDisplay, std::pair<int, int>> origini_;
    std::map<IdDisplay, std::optional<IdDisplay>> duplicazioni_;
};

}  // namespace velarco
