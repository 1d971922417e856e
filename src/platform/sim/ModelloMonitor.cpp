/*
 * Builds the ready-made monitor models and the capability text they serve. Small helpers make the
 * VCP entries, each profile fills its table from them, and the text is then composed from that
 * table or, for one model, written by hand. The results are plain values that a caller may alter,
 * but the text does not follow later changes to the table.
 */
#include "platform/sim/ModelloMonitor.h"

#include <cstdio>

namespace velarco {

namespace {

using Voce = ModelloMonitor::VoceVcp;
using Tipo = Voce::Tipo;

// Two digits up to 0xFF and four above: 0x05 gives "05", 0x0100 gives "0100". The buffer holds
// four digits and the terminator with room to spare.
std::string esadecimale(std::uint16_t valore) {
    char testo[8];
    std::snprintf(testo, sizeof testo, valore > 0xFF ? "%04X" : "%02X", valore);
    return testo;
}

// Leaves the value list empty, so the code appears in the capability text without parentheses and
// accepts anything up to its maximum.
Voce continuo(std::uint16_t massimo, std::uint16_t corrente) {
    Voce voce;
    voce.massimo = massimo;
    voce.corrente = corrente;
    return voce;
}

Voce scelta(std::uint16_t massimo, std::uint16_t corrente, std::vector<std::uint16_t> valori) {
    Voce voce = continuo(massimo, corrente);
    voce.valori = std::move(valori);
    return voce;
}

Voce lettura(std::uint16_t massimo, std::uint16_t corrente,
             std::vector<std::uint16_t> valori = {}) {
    Voce voce = scelta(massimo, corrente, std::move(valori));
    voce.solaLettura = true;
    return voce;
}

// A code whose choice is the value's high byte (`valori` are high bytes).
Voce sceltaAlta(std::uint16_t massimo, std::uint16_t corrente, std::vector<std::uint16_t> valori) {
    Voce voce = scelta(massimo, corrente, std::move(valori));
    voce.sceltaNelByteAlto = true;
    return voce;
}

// 0x04 (restore factory defaults) acts on a non-zero write and holds no value.
Voce ripristino() {
    Voce voce = continuo(1, 0);
    voce.tipo = Tipo::momentaneo;
    return voce;
}

// MCCS 0x02 "new control value": 1 means nothing new to report.
Voce nuovoValore() {
    return continuo(2, 1);
}

// MCCS 0xDF: the VCP version, 2.2.
Voce versioneVcp() {
    return lettura(0xFFFF, 0x0202);
}

// The on-screen-display languages ASUS firmware declares for 0xCC.
const std::vector<std::uint16_t> lingueOsd = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                              0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x11, 0x12,
                                              0x14, 0x1A, 0x1E, 0x1F, 0x23, 0x24};

// Input codes as VCP 0x60 carries them; 0xF5 packs two of them into one value, one per byte.
constexpr std::uint8_t usbC = 0x1A, displayPort = 0x0F, hdmi = 0x11, hdmi2 = 0x12, vga = 0x01;

}  // namespace

// The pointer refers to an element of `modi`, so it stays good only while that vector is not
// changed.
const ModelloMonitor::Modo* ModelloMonitor::modo(std::uint8_t codice) const {
    for (const Modo& m : modi) {
        if (m.codice == codice) return &m;
    }
    return nullptr;
}

// The map keeps the codes in ascending order, and packing drops the spaces between codes but not
// those inside a value list: 0x02, 0x14 with values 5 and 6, and 0x16 give "0214(05 06)16".
std::string ModelloMonitor::componiCapacita(std::string_view nome,
                                            const std::map<std::uint8_t, VoceVcp>& vcp,
                                            Scrittura scrittura) {
    std::string codici;
    for (const auto& [codice, voce] : vcp) {
        if (!codici.empty() && scrittura == Scrittura::spaziata) codici += ' ';
        codici += esadecimale(codice);
        if (voce.valori.empty()) continue;
        codici += '(';
        for (std::size_t i = 0; i < voce.valori.size(); ++i) {
            if (i > 0) codici += ' ';
            codici += esadecimale(voce.valori[i]);
        }
        codici += ')';
    }
    return "(prot(monitor)type(LCD)model(" + std::string(nome) + ")cmds(01 02 03 07 0C E3 F3)vcp(" +
           codici + ")mswhql(1)asset_eep(40)mccs_ver(2.2))";
}

ModelloMonitor ModelloMonitor::pa27jcv() {
    ModelloMonitor m;
    m.nome = "PA27JCV";
    // Gamma 2.2; the firmware reports 0xFF in the low byte whatever was written.
    Voce gamma = sceltaAlta(0xA0FF, 0x7800, {0x50, 0x64, 0x78, 0x8C, 0xA0});
    // A write of 0x7800 therefore reads back as 0x78FF, so a host has to compare the high byte
    // alone.
    gamma.bassoLetto = 0xFF;
    // Inputs and modes by the codes ASUS uses; the other maxima, the 0xF4 layout codes
    // (0 = single picture, 5 = side by side) and the factory values are plausible choices.
    m.vcp = {
        {0x02, nuovoValore()},
        {0x04, ripristino()},
        {0x10, continuo(100, 50)},
        {0x12, continuo(100, 80)},
        {0x14, scelta(0x11, 5, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0E, 0x0F, 0x11})},
        {0x16, continuo(100, 100)},
        {0x18, continuo(100, 100)},
        {0x1A, continuo(100, 100)},
        {0x60, scelta(0x1B, usbC, {displayPort, hdmi, usbC})},
        {0x62, continuo(100, 30)},
        {0x6C, continuo(100, 50)},
        {0x6E, continuo(100, 50)},
        {0x70, continuo(100, 50)},
        {0x72, gamma},
        {0x87, continuo(100, 50)},
        {0x8A, continuo(100, 50)},
        {0x90, continuo(100, 50)},
        {0xAA, lettura(4, 1, {0x01, 0x02, 0x03, 0x04})},
        {0xC0, lettura(0xFFFF, 1234)},
        {0xCC, scelta(0x24, 0x02, lingueOsd)},
        {0xDF, versioneVcp()},
        {0xE1, scelta(1, 0, {0x00, 0x01})},
        {0xE3, sceltaAlta(0x20FF, 0x01FF, {0x01, 0x05, 0x08, 0x09, 0x0A, 0x0B, 0x0E, 0x16, 0x17})},
        {0xE6, continuo(4, 0)},
        {0xF4, scelta(5, 0, {0x00, 0x05})},
        {0xF5, continuo(0xFFFF, usbC * 256 + hdmi)},
        {0xF7, continuo(0xFFFF, 0)},
    };
    // Must come after the table is complete, since the text is composed from it.
    m.capacita = componiCapacita(m.nome, m.vcp);
    m.ingressi = {usbC, displayPort, hdmi};

    // The thirteen controls a mode may leave adjustable; `senza` gives the same set minus the ones
    // a mode locks.
    const std::set<std::uint8_t> completi = {0x10, 0x12, 0x8A, 0x90, 0x87, 0x72, 0x14,
                                             0x16, 0x18, 0x1A, 0x6C, 0x6E, 0x70};
    auto senza = [&](std::set<std::uint8_t> tolti) {
        std::set<std::uint8_t> resto;
        for (std::uint8_t c : completi) {
            if (!tolti.contains(c)) resto.insert(c);
        }
        return resto;
    };
    // 0xE6 is remembered by every mode, being in `governati`, but can be changed in mode 0x01
    // alone.
    std::set<std::uint8_t> nativo = completi;
    nativo.insert(0xE6);
    m.governati = nativo;
    // Each entry is the mode code, its adjustable codes and its presets. A preset can also fix a
    // locked control: mode 0x05 holds 0x10 at 35 and refuses writes to it. Governed codes without
    // a preset start from the table, so 0x12 starts at 80 there.
    m.modi = {
        {0x01, nativo, {}},
        {0x05, {0x12, 0x87}, {{0x10, 35}, {0x14, 5}, {0x72, 0x7800}}},
        {0x08, senza({0x14}), {{0x14, 5}, {0x72, 0x7800}}},
        {0x09, completi, {{0x72, 0x8C00}}},
        {0x0A, completi, {{0x14, 0x0F}, {0x72, 0xA000}}},
        {0x0B, senza({0x72}), {{0x10, 70}, {0x72, 0x7800}}},
        {0x0E, completi, {{0x72, 0x8C00}}},
        {0x16, senza({0x72, 0x14}), {}},
        {0x17, senza({0x72, 0x14}), {}},
    };
    return m;
}

// Without modes and governed codes, no write to this model is ever refused because of a mode.
ModelloMonitor ModelloMonitor::vg27aq() {
    ModelloMonitor m;
    m.nome = "VG27AQ";
    // 0x14 value 0x0B is the MCCS "user 1" preset, which the app does not offer.
    m.vcp = {
        {0x02, nuovoValore()},
        {0x04, ripristino()},
        {0x10, continuo(100, 80)},
        {0x12, continuo(100, 50)},
        {0x14, scelta(0x0B, 5, {0x05, 0x06, 0x08, 0x0B})},
        {0x16, continuo(100, 100)},
        {0x18, continuo(100, 100)},
        {0x1A, continuo(100, 100)},
        {0x60, scelta(0x12, displayPort, {displayPort, hdmi, hdmi2})},
        {0x62, continuo(100, 50)},
        {0x87, continuo(100, 40)},
        {0x8A, continuo(100, 50)},
        {0xCC, scelta(0x24, 0x02, lingueOsd)},
        {0xDF, versioneVcp()},
        {0xE1, scelta(1, 0, {0x00, 0x01})},
    };
    m.capacita = componiCapacita(m.nome, m.vcp, Scrittura::fitta);
    // The order counts when the monitor looks for another live input, which is tried from the
    // front; the input at start-up comes from the current value of 0x60 instead.
    m.ingressi = {hdmi, hdmi2, displayPort};
    return m;
}

ModelloMonitor ModelloMonitor::va27ehe() {
    ModelloMonitor m;
    m.nome = "VA27EHE";
    m.vcp = {
        {0x02, nuovoValore()},
        {0x04, ripristino()},
        {0x10, continuo(100, 90)},
        {0x12, continuo(100, 80)},
        {0x14, scelta(0x08, 5, {0x05, 0x06, 0x08})},
        {0x60, scelta(0x11, hdmi, {vga, hdmi})},
        {0xCC, scelta(0x24, 0x02, lingueOsd)},
        {0xDF, versioneVcp()},
    };
    // The kind of text buggy firmware serves: an unclosed value list that swallows the next
    // codes, a one-digit code, a stray 0xFF and a NUL byte, and no closing parentheses.
    using namespace std::string_literals;
    // Written by hand, so it does not match the table on purpose. The string literal suffix and
    // the separately added character keep the NUL byte inside the text, where a plain C string
    // would end.
    m.capacita =
        "(prot(monitor)type(LCD)model(VA27EHE)cmds(01 02 03 07 0C F3)"
        "vcp(02 04 10 12 14(05 06 08 60(01 11) 8 CC(01 02 03 04 05 \xFF"s +
        '\0' + "DF)mccs_ver(2.1";
    m.ingressi = {vga, hdmi};
    // Longer than the default 40 ms, so a host that reads back 50 ms after a write still gets the
    // old value.
    m.ritardi.scrittura = 150ms;
    return m;
}

// The match is exact, upper case included.
std::optional<ModelloMonitor> ModelloMonitor::profilo(std::string_view nome) {
    if (nome == "PA27JCV") return pa27jcv();
    if (nome == "VG27AQ") return vg27aq();
    if (nome == "VA27EHE") return va27ehe();
    return std::nullopt;
}

// Keep in step with `profilo`: a name listed here but not handled there would give no model.
std::vector<std::string> ModelloMonitor::nomiProfili() {
    return {"PA27JCV", "VG27AQ", "VA27EHE"};
}

}  // namespace velarco
