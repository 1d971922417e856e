#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// An X server in memory: outputs, CRTCs and modes the test sets up, answering the queries
// from them; the requests that change something are recorded in `richieste` as text
// ("grab", "crtc 41 0,0 modo 51 rot 1 [61]", "schermo 3840x1080 1016x286", "primaria 61",
// "ungrab") and applied. An output or CRTC missing from the maps is gone.
struct XRandRFinto final : ChiamateXRandR {
    std::vector<XidX> ordineUscite;
    std::map<XidX, UscitaX> uscite;
    std::map<XidX, CrtcX> crtcs;
    std::vector<ModoX> modi;
    std::map<XidX, std::vector<std::uint8_t>> edids;
    std::vector<MonitorX> monitors;
    XidX primariaX = 0;
    DimensioneSchermoX schermo{0, 0, 0, 0, 8, 8, 16384, 16384};
    StatoDpms statoDpms = StatoDpms::acceso;
    bool senzaRisorse = false;
    std::vector<StrutX> strutX;        // the panels' and docks' struts
    std::optional<RettangoloX> areaX;  // the window manager's work area
    std::map<XidX, int> rifiuti;  // XRRSetCrtcConfig fails this many times on these
    std::vector<std::string> richieste;

    // A mode, a CRTC driving one output at (x, y), the output connected; the screen grows to
    // hold it. Ids: output u, CRTC u - 20, mode u - 10.
    void aggiungi(XidX u, const std::string& nome, int x, int y, std::uint32_t l, std::uint32_t a);

    std::optional<RisorseX> risorse() override;
    std::optional<UscitaX> uscita(XidX id) override;
    std::optional<CrtcX> crtc(XidX id) override;
    std::vector<std::uint8_t> edid(XidX id) override;
    XidX primaria() override { return primariaX; }
    std::vector<MonitorX> monitor() override { return monitors; }
    DimensioneSchermoX dimensioneSchermo() override { return schermo; }
    StatoDpms dpms() override { return statoDpms; }
    std::vector<StrutX> struts() override { return strutX; }
    std::optional<RettangoloX> areaUtile() override { return areaX; }
    bool impostaCrtc(XidX id, int x, int y, XidX modo, std::uint16_t rotazione,
                     const std::vector<XidX>& usciteCrtc) override;
    void impostaDimensioneSchermo(int l, int a, int mmL, int mmA) override;
    void impostaPrimaria(XidX id) override;
    void bloccaServer() override { richieste.push_back("grab"); }
    void sbloccaServer() override { richieste.push_back("ungrab"); }
    // Events: after conEventi(), each annuncia() is one RandR change for the reader.
    void conEventi();
    void annuncia();
    ~XRandRFinto() override;
    void selezionaEventi() override {}
    int descrittore() override { return eventi_[0]; }
    bool consumaEventi() override;

  private:
    int eventi_[2] = {-1, -1};
};

}  // namespace velarco
