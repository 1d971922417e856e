#include "platform/x11/ConfigurazioneXRandR.h"

#include <algorithm>
#include <cstdlib>

#include "platform/x11/StatoXRandR.h"

namespace velarco {

namespace {

// The size a mode is drawn at under a rotation.
void dimensiona(CrtcX& c, const ModoX& modo) {
    const bool girato = (c.rotazione & (rotazione90 | rotazione270)) != 0;
    c.larghezza = girato ? modo.altezza : modo.larghezza;
    c.altezza = girato ? modo.larghezza : modo.altezza;
}

// The CRTC driving `uscita` in `crtc`, 0 when none does.
XidX crtcCon(const std::map<XidX, CrtcX>& crtc, XidX uscita) {
    for (const auto& [id, c] : crtc) {
        if (c.modo != 0 && std::find(c.uscite.begin(), c.uscite.end(), uscita) != c.uscite.end()) {
            return id;
        }
    }
    return 0;
}

// A CRTC of its own for `uscita`: the one it drives alone, else a free one it can use; it is
// taken off any CRTC it shares. 0 when there is none.
XidX crtcProprio(std::map<XidX, CrtcX>& crtc, const StatoXRandR::Uscita& uscita) {
    const XidX attuale = crtcCon(crtc, uscita.id);
    if (attuale != 0 && crtc[attuale].uscite.size() == 1) return attuale;
    for (XidX possibile : uscita.uscita.crtcPossibili) {
        const auto c = crtc.find(possibile);
        if (c == crtc.end() || c->second.modo != 0 || !c->second.uscite.empty()) continue;
        if (attuale != 0) std::erase(crtc[attuale].uscite, uscita.id);
        return possibile;
    }
    return 0;
}

}  // namespace

ConfigurazioneXRandR::ConfigurazioneXRandR(std::shared_ptr<ConnessioneXRandR> connessione)
    : connessione_(std::move(connessione)) {}

bool ConfigurazioneXRandR::conosciuto(IdDisplay display) {
    const std::lock_guard blocco(connessione_->mutex);
    const std::optional<StatoXRandR> stato = StatoXRandR::leggi(*connessione_->chiamate);
    return stato && stato->trova(display) != nullptr;
}

bool ConfigurazioneXRandR::origine(IdDisplay display, int x, int y) {
    if (!conosciuto(display)) return false;
    origini_[display] = {x, y};
    return true;
}

bool ConfigurazioneXRandR::duplica(IdDisplay display, std::optional<IdDisplay> sorgente) {
    if (!conosciuto(display) || (sorgente && !conosciuto(*sorgente))) return false;
    duplicazioni_[display] = sorgente;
    return true;
}

std::optional<std::pair<std::map<XidX, CrtcX>, XidX>> ConfigurazioneXRandR::pianifica(
    const StatoXRandR& stato) const {
    std::map<XidX, CrtcX> crtc = stato.crtc;
    const std::vector<InfoDisplay> infos = stato.infos();
    for (const auto& [display, sorgente] : duplicazioni_) {
        const StatoXRandR::Uscita* u = stato.trova(display);
        if (u == nullptr) return std::nullopt;
        const auto info = std::find_if(infos.begin(), infos.end(),
                                       [&](const InfoDisplay& i) { return i.id == display; });
        if (sorgente) {
            const StatoXRandR::Uscita* s = stato.trova(*sorgente);
            const XidX crtcSorgente = s == nullptr ? 0 : crtcCon(crtc, s->id);
            if (crtcSorgente == 0 || *sorgente == display) return std::nullopt;
            if (crtcCon(crtc, display) == crtcSorgente) continue;
            const CrtcX fonte = crtc[crtcSorgente];
            const ModoX* modoFonte = stato.modo(fonte.modo);
            if (modoFonte == nullptr) return std::nullopt;
            const auto modo = std::find_if(u->uscita.modi.begin(), u->uscita.modi.end(), [&](XidX m) {
                const ModoX* x = stato.modo(m);
                return x != nullptr && x->larghezza == modoFonte->larghezza &&
                       x->altezza == modoFonte->altezza;
            });
            const XidX proprio = crtcProprio(crtc, *u);
            if (modo == u->uscita.modi.end() || proprio == 0) return std::nullopt;
            CrtcX& c = crtc[proprio];
            c.x = fonte.x;
            c.y = fonte.y;
            c.modo = *modo;
            c.rotazione = fonte.rotazione;
            c.uscite = {display};
            dimensiona(c, *modoFonte);
        } else {
            if (info == infos.end() || !info->duplica) continue;
            const XidX proprio = crtcProprio(crtc, *u);
            const ModoX* preferito = u->uscita.modi.empty() ? nullptr : stato.modo(u->uscita.modi.front());
            if (proprio == 0 || preferito == nullptr) return std::nullopt;
            int destra = 0;
            for (const auto& [id, altro] : crtc) {
                if (id != proprio && altro.modo != 0) {
                    destra = std::max(destra, altro.x + static_cast<int>(altro.larghezza));
                }
            }
            CrtcX& c = crtc[proprio];
            c.x = destra;
            c.y = 0;
            c.modo = preferito->id;
            c.rotazione = rotazione0;
            c.uscite = {display};
            dimensiona(c, *preferito);
        }
    }

    // Origins in display space, then everything shifted into the server's positive quarter.
    const auto [ox, oy] = stato.origine();
    for (auto& [id, c] : crtc) {
        if (c.modo == 0) continue;
        c.x -= ox;
        c.y -= oy;
    }
    // The protocol carries positions as 16-bit numbers.
    constexpr int limite = 32767;
    for (const auto& [display, punto] : origini_) {
        const XidX id = stato.trova(display) == nullptr ? 0 : crtcCon(crtc, display);
        if (id == 0 || std::abs(punto.first) > limite || std::abs(punto.second) > limite) {
            return std::nullopt;
        }
        crtc[id].x = punto.first;
        crtc[id].y = punto.second;
    }
    XidX primaria = 0;
    int minX = 0;
    int minY = 0;
    bool primo = true;
    for (const auto& [id, c] : crtc) {
        if (c.modo == 0) continue;
        if (c.x == 0 && c.y == 0 && primaria == 0 && !c.uscite.empty()) primaria = c.uscite.front();
        minX = primo ? c.x : std::min(minX, c.x);
        minY = primo ? c.y : std::min(minY, c.y);
        primo = false;
    }
    for (auto& [id, c] : crtc) {
        if (c.modo == 0) continue;
        c.x -= minX;
        c.y -= minY;
    }
    // The primary output stays when it is among those at the origin.
    const XidX crtcPrimaria = crtcCon(crtc, stato.primaria);
    if (crtcPrimaria != 0 && crtc[crtcPrimaria].x == -minX && crtc[crtcPrimaria].y == -minY) {
        primaria = 0;
    }
    return std::pair{std::move(crtc), primaria};
}

bool ConfigurazioneXRandR::completa(DurataConfigurazione) {
    const std::lock_guard blocco(connessione_->mutex);
    const std::optional<StatoXRandR> stato = StatoXRandR::leggi(*connessione_->chiamate);
    if (!stato) return false;
    const auto piano = pianifica(*stato);
    if (!piano || !stato->applica(*connessione_->chiamate, piano->first, piano->second)) {
        return false;
    }
    annulla();
    return true;
}

void ConfigurazioneXRandR::annulla() {
    origini_.clear();
    duplicazioni_.clear();
}

}  // namespace velarco
