/*
 * Turns one display by parsing the request, reading the server's state, finding the CRTC that
 * drives the display, and editing a copy of it. A step that fails returns at once, and no change
 * is requested before the final apply.
 */
#include "platform/x11/RotazioneXRandR.h"

#include <algorithm>
#include <optional>

#include "platform/x11/StatoXRandR.h"

namespace velarco {

EsitoRotazione ruota(ChiamateXRandR& chiamate, const std::string& argomento) {
    const std::optional<RichiestaRotazione> richiesta = RichiestaRotazione::leggi(argomento);
    if (!richiesta) return EsitoRotazione::argomentoErrato;
    const std::string& uuid = richiesta->uuid;
    const std::optional<std::uint16_t> bit = StatoXRandR::rotazioneDi(richiesta->gradi);
    if (!bit) return EsitoRotazione::argomentoErrato;

    const std::optional<StatoXRandR> stato = StatoXRandR::leggi(chiamate);
    if (!stato) return EsitoRotazione::rifiutata;
    const std::vector<InfoDisplay> infos = stato->infos();
    const auto info = std::find_if(infos.begin(), infos.end(),
                                   [&](const InfoDisplay& i) { return i.uuid == uuid; });
    const StatoXRandR::Uscita* uscita = info == infos.end() ? nullptr : stato->trova(info->id);
    const CrtcX* attuale = uscita == nullptr ? nullptr : stato->crtcDi(*uscita);
    // An unknown UUID and a display with no CRTC to turn both end here.
    if (attuale == nullptr) return EsitoRotazione::displaySconosciuto;
    const ModoX* modo = stato->modo(attuale->modo);
    if ((attuale->rotazioniPossibili & *bit) == 0 || modo == nullptr) {
        return EsitoRotazione::nonSupportata;
    }

    CrtcX nuovo = *attuale;
    // Reflections stay as they were; only the turn changes.
    nuovo.rotazione = static_cast<std::uint16_t>((attuale->rotazione & ~0x0F) | *bit);
    const bool girato = (*bit & (rotazione90 | rotazione270)) != 0;
    // The mode's size is unrotated, whereas the current CRTC's sides may already be swapped. A
    // 1920x1080 mode gives 1080x1920 at 90 or 270 degrees and 1920x1080 at 0 or 180.
    nuovo.larghezza = girato ? modo->altezza : modo->larghezza;
    nuovo.altezza = girato ? modo->larghezza : modo->altezza;
    if (nuovo == *attuale) return EsitoRotazione::fatto;
    return stato->applica(chiamate, {{uscita->uscita.crtc, nuovo}}, 0) ? EsitoRotazione::fatto
                                                                       : EsitoRotazione::rifiutata;
}

}  // namespace velarco
