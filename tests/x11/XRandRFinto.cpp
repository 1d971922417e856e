/*
 * Plays the part of an X server with RandR, keeping its state in plain maps and vectors. Queries
 * copy from that state, while each change is first logged as text in richieste and then applied,
 * so later queries see its result. A pipe stands in for the event connection: a written byte is a
 * change to be read.
 */
#include "XRandRFinto.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace velarco {

void XRandRFinto::aggiungi(XidX u, const std::string& nome, int x, int y, std::uint32_t l,
                           std::uint32_t a) {
    // Output 61 gets CRTC 41 and mode 51.
    const XidX c = u - 20;
    const XidX m = u - 10;
    modi.push_back({m, l, a});
    crtcs[c] = CrtcX{x, y, l, a, m, rotazione0,
                    rotazione0 | rotazione90 | rotazione180 | rotazione270, {u}};
    uscite[u] = UscitaX{nome, true, c, {c}, {m}, 600, 340};
    // The map sorts by id, so the order of adding is kept apart. An output erased from the map is
    // still listed by risorse(), while uscita() no longer finds it.
    ordineUscite.push_back(u);
    // The screen reaches the farthest right and bottom edges: 1920 wide at 0 and then 2560 wide at
    // 1920 give 4480. The millimetres are a quarter of that, 1120.
    schermo.larghezza = std::max(schermo.larghezza, x + static_cast<int>(l));
    schermo.altezza = std::max(schermo.altezza, y + static_cast<int>(a));
    schermo.millimetriLarghezza = schermo.larghezza / 4;
    schermo.millimetriAltezza = schermo.altezza / 4;
}

std::optional<RisorseX> XRandRFinto::risorse() {
    if (senzaRisorse) return std::nullopt;
    RisorseX r;
    r.uscite = ordineUscite;
    for (const auto& [id, c] : crtcs) r.crtc.push_back(id);
    r.modi = modi;
    return r;
}

std::optional<UscitaX> XRandRFinto::uscita(XidX id) {
    const auto u = uscite.find(id);
    if (u == uscite.end()) return std::nullopt;
    return u->second;
}

std::optional<CrtcX> XRandRFinto::crtc(XidX id) {
    const auto c = crtcs.find(id);
    if (c == crtcs.end()) return std::nullopt;
    return c->second;
}

std::vector<std::uint8_t> XRandRFinto::edid(XidX id) {
    const auto e = edids.find(id);
    return e == edids.end() ? std::vector<std::uint8_t>{} : e->second;
}

bool XRandRFinto::impostaCrtc(XidX id, int x, int y, XidX modo, std::uint16_t rotazione,
                              const std::vector<XidX>& usciteCrtc) {
    std::string testo = "crtc " + std::to_string(id) + " " + std::to_string(x) + "," +
                        std::to_string(y) + " modo " + std::to_string(modo) + " rot " +
                        std::to_string(rotazione) + " [";
    for (std::size_t i = 0; i < usciteCrtc.size(); ++i) {
        testo += (i ? " " : "") + std::to_string(usciteCrtc[i]);
    }
    // Logged before any check, so refused requests show up too.
    richieste.push_back(testo + "]");
    const auto c = crtcs.find(id);
    if (c == crtcs.end()) return false;
    // Mode 0, which turns the CRTC off, is not refused. With a count of 2, two calls fail without
    // changing the state and the third goes through.
    if (modo != 0 && rifiuti[id] > 0) {
        --rifiuti[id];
        return false;
    }
    // The server's own bookkeeping: the outputs follow their CRTC, the size its mode.
    for (auto& [u, uscita] : uscite) {
        // Detaches the old outputs first, so one left out of the new list does not keep pointing
        // at this CRTC.
        if (uscita.crtc == id) uscita.crtc = 0;
    }
    for (XidX u : usciteCrtc) {
        if (uscite.contains(u)) uscite[u].crtc = id;
    }
    const auto m = std::find_if(modi.begin(), modi.end(), [&](const ModoX& x) { return x.id == modo; });
    const bool girato = (rotazione & (rotazione90 | rotazione270)) != 0;
    const std::uint32_t l = m == modi.end() ? 0 : m->larghezza;
    const std::uint32_t a = m == modi.end() ? 0 : m->altezza;
    c->second.x = x;
    c->second.y = y;
    c->second.modo = modo;
    c->second.rotazione = rotazione;
    c->second.uscite = usciteCrtc;
    // Mode 0 or an unknown mode gives size 0 by 0. A quarter turn swaps the sides: 1920 by 1080
    // becomes 1080 by 1920.
    c->second.larghezza = girato ? a : l;
    c->second.altezza = girato ? l : a;
    return true;
}

void XRandRFinto::impostaDimensioneSchermo(int l, int a, int mmL, int mmA) {
    richieste.push_back("schermo " + std::to_string(l) + "x" + std::to_string(a) + " " +
                        std::to_string(mmL) + "x" + std::to_string(mmA));
    schermo.larghezza = l;
    schermo.altezza = a;
    schermo.millimetriLarghezza = mmL;
    schermo.millimetriAltezza = mmA;
}

void XRandRFinto::impostaPrimaria(XidX id) {
    richieste.push_back("primaria " + std::to_string(id));
    primariaX = id;
}

void XRandRFinto::conEventi() {
    // Non-blocking, so that consumaEventi() can read until the pipe is empty without hanging.
    if (pipe2(eventi_, O_NONBLOCK | O_CLOEXEC) != 0) eventi_[0] = eventi_[1] = -1;
}

void XRandRFinto::annuncia() {
    const char byte = 1;
    // Fails when the pipe is full or conEventi() was not called; the log entry makes the loss
    // visible to the test.
    if (write(eventi_[1], &byte, 1) != 1) richieste.push_back("annuncio perso");
}

XRandRFinto::~XRandRFinto() {
    for (int fd : eventi_) {
        if (fd >= 0) close(fd);
    }
}

bool XRandRFinto::consumaEventi() {
    char byte[64];
    // Drains the whole pipe, so several announcements waiting together give a single true.
    bool letto = false;
    while (eventi_[0] >= 0 && read(eventi_[0], byte, sizeof byte) > 0) letto = true;
    return letto;
}

}  // namespace velarco
