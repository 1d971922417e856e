#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// The X server's identifiers for RandR outputs, CRTCs and modes (XIDs); 0 is None.
using XidX = std::uint32_t;

// The RandR rotation bits, as the protocol numbers them.
enum RotazioneX : std::uint16_t {
    rotazione0 = 1,
    rotazione90 = 2,
    rotazione180 = 4,
    rotazione270 = 8,
};

struct ModoX {
    XidX id = 0;
    std::uint32_t larghezza = 0;
    std::uint32_t altezza = 0;
};

struct RisorseX {
    std::vector<XidX> uscite;
    std::vector<XidX> crtc;
    std::vector<ModoX> modi;
};

struct UscitaX {
    std::string nome;
    bool collegata = false;
    XidX crtc = 0;  // 0: not driven
    std::vector<XidX> crtcPossibili;
    std::vector<XidX> modi;  // the preferred ones first
    std::uint32_t millimetriLarghezza = 0;
    std::uint32_t millimetriAltezza = 0;
};

struct CrtcX {
    int x = 0;
    int y = 0;
    std::uint32_t larghezza = 0;  // as drawn: swapped for 90 and 270 degrees
    std::uint32_t altezza = 0;
    XidX modo = 0;
    std::uint16_t rotazione = rotazione0;
    std::uint16_t rotazioniPossibili = rotazione0;
    std::vector<XidX> uscite;
    bool operator==(const CrtcX&) const = default;
};

// A RandR monitor (XRRGetMonitors): what the desktop shows as one screen.
struct MonitorX {
    std::string nome;
    bool primario = false;
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
    std::vector<XidX> uscite;
};

struct DimensioneSchermoX {
    int larghezza = 0;
    int altezza = 0;
    int millimetriLarghezza = 0;
    int millimetriAltezza = 0;
    // XRRGetScreenSizeRange's bounds.
    int minimaLarghezza = 0;
    int minimaAltezza = 0;
    int massimaLarghezza = 0;
    int massimaAltezza = 0;
};

// A rectangle of the root window, in its pixels.
struct RettangoloX {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
    bool operator==(const RettangoloX&) const = default;
};

// The room a panel or a dock keeps along the root window's edges (_NET_WM_STRUT_PARTIAL): how
// deep it reaches from each edge, and along which span of that edge (first and last pixel).
struct StrutX {
    int sinistra = 0;
    int destra = 0;
    int sopra = 0;
    int sotto = 0;
    int sinistraDa = 0, sinistraA = 0;  // rows
    int destraDa = 0, destraA = 0;      // rows
    int sopraDa = 0, sopraA = 0;        // columns
    int sottoDa = 0, sottoA = 0;        // columns
    bool operator==(const StrutX&) const = default;
};

// DPMS as the server reports it (DPMSInfo): whether it is enabled and its level.
enum class StatoDpms { acceso, attesa, sospeso, spento, sconosciuto };

// The Xlib and XRandR calls the XRandR display services make, with the window manager's
// properties that bound the screens' usable part, on one connection to the server of the
// default screen, so that tests can record them. Every query gives none (or empty) when the
// server does not answer or the object is gone. Not thread-safe: the caller serialises its use.
class ChiamateXRandR {
  public:
    virtual ~ChiamateXRandR() = default;

    // XRRGetScreenResourcesCurrent.
    virtual std::optional<RisorseX> risorse() = 0;
    // XRRGetOutputInfo.
    virtual std::optional<UscitaX> uscita(XidX uscita) = 0;
    // XRRGetCrtcInfo.
    virtual std::optional<CrtcX> crtc(XidX crtc) = 0;
    // The output's "EDID" property (XRRGetOutputProperty); empty when it has none.
    virtual std::vector<std::uint8_t> edid(XidX uscita) = 0;
    // XRRGetOutputPrimary: 0 when none is set.
    virtual XidX primaria() = 0;
    // XRRGetMonitors of the active monitors.
    virtual std::vector<MonitorX> monitor() = 0;
    // The root window's size (XDisplayWidth/Height, XDisplayWidthMM/HeightMM) and its range.
    virtual DimensioneSchermoX dimensioneSchermo() = 0;
    // DPMSInfo; sconosciuto without the DPMS extension or when it is disabled.
    virtual StatoDpms dpms() = 0;
    // The struts of the window manager's clients (_NET_CLIENT_LIST): each one's
    // _NET_WM_STRUT_PARTIAL, else its _NET_WM_STRUT with spans over the whole edge. Empty
    // without a window manager.
    virtual std::vector<StrutX> struts() = 0;
    // The window manager's work area of the current desktop (_NET_WORKAREA at
    // _NET_CURRENT_DESKTOP, the first when that is missing); none when it sets none.
    virtual std::optional<RettangoloX> areaUtile() = 0;

    // XRRSetCrtcConfig; a mode of 0 with no outputs disables the CRTC. False when refused.
    virtual bool impostaCrtc(XidX crtc, int x, int y, XidX modo, std::uint16_t rotazione,
                             const std::vector<XidX>& uscite) = 0;
    // XRRSetScreenSize.
    virtual void impostaDimensioneSchermo(int larghezza, int altezza, int millimetriLarghezza,
                                          int millimetriAltezza) = 0;
    // XRRSetOutputPrimary.
    virtual void impostaPrimaria(XidX uscita) = 0;
    // XGrabServer, XUngrabServer (which also flushes).
    virtual void bloccaServer() = 0;
    virtual void sbloccaServer() = 0;

    // XRRSelectInput for screen, CRTC and output changes on the root window.
    virtual void selezionaEventi() = 0;
    // The connection's file descriptor (ConnectionNumber), to wait on; -1 when none.
    virtual int descrittore() = 0;
    // Reads every pending event (XPending, XNextEvent, XRRUpdateConfiguration); true when
    // one of them was a RandR change.
    virtual bool consumaEventi() = 0;
};

// One connection shared by the services that use it, with the lock that serialises its use.
struct ConnessioneXRandR {
    std::mutex mutex;
    std::unique_ptr<ChiamateXRandR> chiamate;
};

}  // namespace velarco
