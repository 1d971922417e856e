#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/Display.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// What the X server says about its outputs at one moment, read in one go so that the answers
// agree with each other, and the one way changes to the CRTCs are applied.
struct StatoXRandR {
    struct Uscita {
        XidX id = 0;
        UscitaX uscita;
        std::vector<std::uint8_t> edid;
    };

    std::vector<Uscita> uscite;    // the connected ones, in the server's order
    std::map<XidX, CrtcX> crtc;    // every CRTC that answered
    std::vector<ModoX> modi;
    XidX primaria = 0;
    StatoDpms dpms = StatoDpms::sconosciuto;
    DimensioneSchermoX schermo;

    // None when the server gives no resources. Outputs and CRTCs that vanish between the
    // calls are left out.
    static std::optional<StatoXRandR> leggi(ChiamateXRandR& chiamate);

    // The displays as the display services describe them, in the server's order.
    std::vector<InfoDisplay> infos() const;

    const Uscita* trova(XidX uscita) const;
    const ModoX* modo(XidX modo) const;
    // The CRTC driving the output, if it has one that answered.
    const CrtcX* crtcDi(const Uscita& uscita) const;

    // Where display space starts in the server's coordinates: the main display's corner.
    std::pair<int, int> origine() const;

    // Sets the CRTCs whose configuration differs from `nuovi` (a CRTC missing there is left
    // alone; one with mode 0 is disabled), resizing the screen to hold them all, under a
    // server grab; then makes `primaria` (when not 0) the primary output. False when the
    // server refused a change or the screen would exceed its range: then the old CRTCs and
    // size are put back as far as the server allows.
    bool applica(ChiamateXRandR& chiamate, const std::map<XidX, CrtcX>& nuovi,
                 XidX primaria) const;

    // Clockwise degrees (0, 90, 180, 270) from RandR's rotation bits, which turn the other
    // way: RR_Rotate_90 is a quarter turn counter-clockwise, 270 clockwise.
    static int gradiDi(std::uint16_t rotazione);
    // The rotation bit for clockwise degrees; none for any other number.
    static std::optional<std::uint16_t> rotazioneDi(int gradi);

    // Built in: the connector types of a computer's own panel.
    static bool integrato(const std::string& nomeUscita);
};

}  // namespace velarco
