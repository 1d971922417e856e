/*
 * Takes a snapshot of the X server's outputs, CRTCs and modes, describes it as displays, and
 * writes CRTC changes back. leggi is the step that queries the server; the lookups and infos then
 * work on the stored copy. applica compares the wanted CRTCs with that copy and also uses it as
 * the state to return to after a refusal. It does not update the copy, so a caller takes a new
 * snapshot to see the result.
 */
#include "platform/x11/StatoXRandR.h"

#include <algorithm>

#include "platform/linux/DisplayDrm.h"
#include "platform/linux/Edid.h"

namespace velarco {

std::optional<StatoXRandR> StatoXRandR::leggi(ChiamateXRandR& chiamate) {
    std::optional<RisorseX> risorse = chiamate.risorse();
    if (!risorse) return std::nullopt;
    StatoXRandR stato;
    stato.modi = std::move(risorse->modi);
    for (XidX c : risorse->crtc) {
        // CRTCs that are off are kept too, because applica changes only those it finds in this
        // map.
        if (std::optional<CrtcX> crtc = chiamate.crtc(c)) stato.crtc.emplace(c, std::move(*crtc));
    }
    for (XidX u : risorse->uscite) {
        std::optional<UscitaX> uscita = chiamate.uscita(u);
        if (!uscita || !uscita->collegata) continue;
        // Only connected outputs get this far, so trova gives null for a primary output that has
        // been unplugged.
        stato.uscite.push_back({u, std::move(*uscita), chiamate.edid(u)});
    }
    stato.primaria = chiamate.primaria();
    stato.dpms = chiamate.dpms();
    stato.schermo = chiamate.dimensioneSchermo();
    return stato;
}

// The pointer leads into uscite and is good only while that vector is unchanged.
const StatoXRandR::Uscita* StatoXRandR::trova(XidX uscita) const {
    const auto u = std::find_if(uscite.begin(), uscite.end(),
                                [&](const Uscita& x) { return x.id == uscita; });
    return u == uscite.end() ? nullptr : &*u;
}

const ModoX* StatoXRandR::modo(XidX id) const {
    const auto m = std::find_if(modi.begin(), modi.end(), [&](const ModoX& x) { return x.id == id; });
    return m == modi.end() ? nullptr : &*m;
}

// Null covers three cases: no CRTC assigned, a CRTC that did not answer, and one with mode 0.
// Callers may therefore take a non-null result as a CRTC with a mode set.
const CrtcX* StatoXRandR::crtcDi(const Uscita& uscita) const {
    if (uscita.uscita.crtc == 0) return nullptr;
    const auto c = crtc.find(uscita.uscita.crtc);
    return c == crtc.end() || c->second.modo == 0 ? nullptr : &c->second;
}

// Compares prefixes, case included: eDP-1 matches, DP-1 does not.
bool StatoXRandR::integrato(const std::string& nomeUscita) {
    for (const char* tipo : {"eDP", "LVDS", "DSI"}) {
        if (nomeUscita.starts_with(tipo)) return true;
    }
    return false;
}

// The mask drops RandR's reflection bits, which sit above the four rotation bits: 0x12, reflected
// and rotated by RR_Rotate_90, becomes 0x02 and gives 270.
int StatoXRandR::gradiDi(std::uint16_t rotazione) {
    switch (rotazione & 0x0F) {
        case rotazione90: return 270;
        case rotazione180: return 180;
        case rotazione270: return 90;
        default: return 0;
    }
}

// Inverse of gradiDi: 90 gives rotazione270, which gradiDi turns back into 90. Reflection is not
// carried.
std::optional<std::uint16_t> StatoXRandR::rotazioneDi(int gradi) {
    switch (gradi) {
        case 0: return rotazione0;
        case 90: return rotazione270;
        case 180: return rotazione180;
        case 270: return rotazione90;
        default: return std::nullopt;
    }
}

std::pair<int, int> StatoXRandR::origine() const {
    // The primary output when it is connected and driven, else the output at the server's
    // corner: display space starts at its top-left.
    const Uscita* principale = trova(primaria);
    if (principale == nullptr || crtcDi(*principale) == nullptr) return {0, 0};
    const CrtcX* c = crtcDi(*principale);
    return {c->x, c->y};
}

std::vector<InfoDisplay> StatoXRandR::infos() const {
    // Any other state, sconosciuto included, counts as awake.
    const bool dormono = dpms == StatoDpms::attesa || dpms == StatoDpms::sospeso ||
                         dpms == StatoDpms::spento;
    const auto [ox, oy] = origine();
    const Uscita* principale = trova(primaria);
    // Same condition as in origine, so that the display marked as main is the one whose corner is
    // 0,0.
    if (principale != nullptr && crtcDi(*principale) == nullptr) principale = nullptr;

    std::vector<InfoDisplay> infos;
    for (std::size_t i = 0; i < uscite.size(); ++i) {
        const Uscita& u = uscite[i];
        InfoDisplay info;
        info.id = u.id;
        if (const std::optional<Edid> edid = Edid::analizza(u.edid)) {
            info.produttore = edid->identita.produttore;
            info.modello = edid->identita.prodotto;
            info.seriale = edid->identita.seriale;
        }
        info.integrato = integrato(u.uscita.nome);
        info.uuid = DisplayDrm::uuidDi(u.uscita.nome, u.edid);
        info.connettore = u.uscita.nome;
        info.dorme = dormono;
        // An output without a running CRTC is still listed, but gets no bounds, rotation or mirror
        // here.
        if (const CrtcX* c = crtcDi(u)) {
            // With the main display at x 1920, an output at the server's x 0 gets -1920.
            info.limiti = {static_cast<double>(c->x) - ox, static_cast<double>(c->y) - oy,
                           static_cast<double>(c->larghezza), static_cast<double>(c->altezza)};
            info.rotazione = gradiDi(c->rotazione);
            info.attivo = !dormono;
            // Only earlier outputs are searched and the first match ends the loop, so in a
            // mirrored set of three the second and third both point to the first, which stays
            // unmarked. Two CRTCs showing the same rectangle count as mirrored too.
            for (std::size_t j = 0; j < i && !info.duplica; ++j) {
                const CrtcX* altro = crtcDi(uscite[j]);
                if (altro == nullptr) continue;
                if (uscite[j].uscita.crtc == u.uscita.crtc ||
                    (altro->x == c->x && altro->y == c->y && altro->larghezza == c->larghezza &&
                     altro->altezza == c->altezza)) {
                    info.duplica = uscite[j].id;
                }
            }
            // Without a driven primary, the first unmirrored output at 0,0 becomes the main one.
            // Storing it in principale makes later outputs compare by id, so no second one is
            // marked.
            if (principale == nullptr ? c->x == 0 && c->y == 0 && !info.duplica
                                      : principale->id == u.id) {
                info.principale = true;
                principale = &u;
            }
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

bool StatoXRandR::applica(ChiamateXRandR& chiamate, const std::map<XidX, CrtcX>& nuovi,
                          XidX nuovaPrimaria) const {
    // The screen holds every CRTC that stays on.
    std::map<XidX, CrtcX> finale = crtc;
    for (const auto& [id, c] : nuovi) finale[id] = c;
    long larghezza = 0;
    long altezza = 0;
    for (const auto& [id, c] : finale) {
        if (c.modo == 0) continue;
        // The server's coordinates start at 0. Positions taken from infos can be negative and need
        // origine added back first.
        if (c.x < 0 || c.y < 0) return false;
        larghezza = std::max(larghezza, static_cast<long>(c.x) + c.larghezza);
        altezza = std::max(altezza, static_cast<long>(c.y) + c.altezza);
    }
    // Two 1920x1080 CRTCs side by side give 3840x1080, which is then raised to the server's
    // minimum if that is larger.
    larghezza = std::max<long>(larghezza, schermo.minimaLarghezza);
    altezza = std::max<long>(altezza, schermo.minimaAltezza);
    if (larghezza <= 0 || altezza <= 0 || larghezza > schermo.massimaLarghezza ||
        altezza > schermo.massimaAltezza) {
        return false;
    }
    // The physical size keeps the screen's density (96 dpi when it reports none).
    const auto millimetri = [](long pixel, int ora, int mmOra) {
        // A screen of 1920 pixels and 508 mm that grows to 3840 pixels becomes 1016 mm.
        return ora > 0 && mmOra > 0 ? static_cast<int>(pixel * mmOra / ora)
                                    : static_cast<int>(pixel * 254 / 960);
    };
    const int mmL = millimetri(larghezza, schermo.larghezza, schermo.millimetriLarghezza);
    const int mmA = millimetri(altezza, schermo.altezza, schermo.millimetriAltezza);

    std::vector<XidX> cambiati;
    for (const auto& [id, c] : nuovi) {
        const auto prima = crtc.find(id);
        // Being in the snapshot is what lets crtc.at(id) below find the old configuration.
        if (prima != crtc.end() && !(prima->second == c)) cambiati.push_back(id);
    }

    // Other clients wait from here until sbloccaServer, so no path below may return early.
    chiamate.bloccaServer();
    // Off first, so that no CRTC lies outside the screen while it changes size.
    for (XidX id : cambiati) {
        if (crtc.at(id).modo != 0) chiamate.impostaCrtc(id, 0, 0, 0, rotazione0, {});
    }
    // Unchanged CRTCs stay on during the resize; they still fit because finale counted them.
    const bool cambiaSchermo = larghezza != schermo.larghezza || altezza != schermo.altezza;
    if (cambiaSchermo) {
        chiamate.impostaDimensioneSchermo(static_cast<int>(larghezza), static_cast<int>(altezza),
                                          mmL, mmA);
    }
    bool riuscito = true;
    for (XidX id : cambiati) {
        const CrtcX& c = finale.at(id);
        if (c.modo == 0) continue;
        if (!chiamate.impostaCrtc(id, c.x, c.y, c.modo, c.rotazione, c.uscite)) {
            riuscito = false;
            break;
        }
    }
    if (!riuscito) {
        // Some CRTCs may already hold the new configuration, so all the changed ones go off before
        // the old size returns.
        for (XidX id : cambiati) chiamate.impostaCrtc(id, 0, 0, 0, rotazione0, {});
        if (cambiaSchermo) {
            chiamate.impostaDimensioneSchermo(schermo.larghezza, schermo.altezza,
                                              schermo.millimetriLarghezza,
                                              schermo.millimetriAltezza);
        }
        for (XidX id : cambiati) {
            const CrtcX& c = crtc.at(id);
            if (c.modo != 0) chiamate.impostaCrtc(id, c.x, c.y, c.modo, c.rotazione, c.uscite);
        }
    } else if (nuovaPrimaria != 0 && nuovaPrimaria != primaria) {
        // Reached only when every CRTC was accepted, so a refusal leaves the primary output as it
        // was.
        chiamate.impostaPrimaria(nuovaPrimaria);
    }
    chiamate.sbloccaServer();
    return riuscito;
}

}  // namespace velarco
