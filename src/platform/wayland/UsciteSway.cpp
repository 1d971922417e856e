/*
 * Turns sway's JSON list of outputs into the displays the rest of the program uses.
 * UscitaSway::analizza() reads the list leniently, connettore() ties an output to a DRM connector
 * by comparing port name and EDID, and infosSway() joins the two and shifts the bounds so that the
 * main display starts at (0, 0). Nothing here talks to sway or keeps state between calls.
 */
#include "platform/wayland/UsciteSway.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "platform/linux/DisplayDrm.h"

namespace velarco {

namespace {

// Like the two readers below, gives a default for a missing key or a value of another type, where
// a plain get() could throw.
std::string testo(const nlohmann::json& oggetto, const char* chiave) {
    const auto it = oggetto.find(chiave);
    return it != oggetto.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double numero(const nlohmann::json& oggetto, const char* chiave) {
    const auto it = oggetto.find(chiave);
    return it != oggetto.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool vero(const nlohmann::json& oggetto, const char* chiave, bool altrimenti) {
    const auto it = oggetto.find(chiave);
    return it != oggetto.end() && it->is_boolean() ? it->get<bool>() : altrimenti;
}

// Both "90" and "flipped-90" give 90; "normal", "flipped" and unknown names give 0.
int gradiDi(const std::string& trasformazione) {
    for (const int gradi : {90, 180, 270}) {
        const std::string g = std::to_string(gradi);
        if (trasformazione == g || trasformazione == "flipped-" + g) return gradi;
    }
    return 0;
}

// The longest result here, "0x" with eight digits, takes 11 of the 16 bytes with its terminator.
std::string esadecimale(const char* formato, std::uint32_t valore) {
    char testo[16];
    std::snprintf(testo, sizeof(testo), formato, valore);
    return testo;
}

}  // namespace

std::optional<std::vector<UscitaSway>> UscitaSway::analizza(std::string_view json) {
    const nlohmann::json radice = nlohmann::json::parse(json, nullptr, false);
    if (!radice.is_array()) return std::nullopt;
    std::vector<UscitaSway> uscite;
    for (const nlohmann::json& o : radice) {
        if (!o.is_object() || testo(o, "name").empty()) continue;
        UscitaSway u;
        u.nome = testo(o, "name");
        u.marca = testo(o, "make");
        u.modello = testo(o, "model");
        u.seriale = testo(o, "serial");
        u.attiva = vero(o, "active", false);
        // A missing "dpms" counts as on, so the output is not taken to be asleep.
        u.dorme = !vero(o, "dpms", true);
        if (const auto r = o.find("rect"); r != o.end() && r->is_object()) {
            u.rettangolo = {numero(*r, "x"), numero(*r, "y"), numero(*r, "width"),
                            numero(*r, "height")};
        }
        u.rotazione = gradiDi(testo(o, "transform"));
        uscite.push_back(std::move(u));
    }
    return uscite;
}

const ConnettoreDrm* UscitaSway::connettore(const std::vector<ConnettoreDrm>& connettori) const {
    for (const ConnettoreDrm& c : connettori) {
        // A connector without a decoded EDID never matches, even when the port name does.
        if (c.nomePorta() != nome || !c.datiEdid) continue;
        const Edid& edid = *c.datiEdid;
        // The fallbacks must be written just as sway writes them, because they are compared as
        // text: product code 0x1A2 has to become "0x01A2".
        const std::string suoModello =
            edid.nome ? *edid.nome : esadecimale("0x%04X", edid.identita.prodotto);
        const std::string suoSeriale = edid.serialeTesto ? *edid.serialeTesto
                                       : edid.identita.seriale != 0
                                           ? esadecimale("0x%08X", edid.identita.seriale)
                                           : std::string();
        const bool lettere = marca.size() == 3;
        if (suoModello == modello && suoSeriale == seriale &&
            (!lettere || lettereProduttore(edid.identita.produttore) == marca))
            return &c;
    }
    return nullptr;
}

std::optional<std::string> UscitaSway::trasformazioneDi(int gradi) {
    switch (gradi) {
        case 0:
            return "normal";
        case 90:
        case 180:
        case 270:
            return std::to_string(gradi);
        default:
            return std::nullopt;
    }
}

std::vector<InfoDisplay> infosSway(const std::vector<UscitaSway>& uscite,
                                   const std::vector<ConnettoreDrm>& connettori) {
    // Stays null when no output is active. It points into `uscite`, which lets the test for the
    // main display below compare addresses; copying the elements in either loop would break that.
    const UscitaSway* angolo = nullptr;
    for (const UscitaSway& u : uscite) {
        if (!u.attiva) continue;
        if (angolo == nullptr) angolo = &u;
        if (u.rettangolo.x == 0 && u.rettangolo.y == 0) {
            angolo = &u;
            break;
        }
    }
    // With active outputs at (1920, 0) and (3840, 0) none is at the corner, so the first is taken
    // and their bounds start at (0, 0) and (1920, 0).
    const double x0 = angolo != nullptr ? angolo->rettangolo.x : 0;
    const double y0 = angolo != nullptr ? angolo->rettangolo.y : 0;
    std::vector<InfoDisplay> infos;
    for (const UscitaSway& u : uscite) {
        InfoDisplay info;
        if (const ConnettoreDrm* c = u.connettore(connettori)) {
            info.id = DisplayDrm::idDi(c->nome);
            info.produttore = c->datiEdid->identita.produttore;
            info.modello = c->datiEdid->identita.prodotto;
            info.seriale = c->datiEdid->identita.seriale;
            info.uuid = DisplayDrm::uuidDi(c->nome, c->edid);
            info.integrato = c->integrato();
        } else {
            info.id = DisplayDrm::idDi(u.nome);
            info.uuid = DisplayDrm::uuidDi(u.nome, {});
        }
        info.rotazione = u.rotazione;
        // An output asleep is not active for callers, though it keeps its place in the layout and
        // so still gets bounds below.
        info.attivo = u.attiva && !u.dorme;
        info.dorme = u.dorme;
        info.principale = &u == angolo;
        info.connettore = u.nome;
        if (u.attiva) {
            info.limiti = {u.rettangolo.x - x0, u.rettangolo.y - y0, u.rettangolo.larghezza,
                           u.rettangolo.altezza};
        }
        // Inactive outputs are added too: DisplaySway pairs this list with `uscite` by index.
        infos.push_back(std::move(info));
    }
    return infos;
}

}  // namespace velarco
