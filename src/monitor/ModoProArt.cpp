/*
 * Holds the fixed tables of picture modes and answers which mode a raw value means and whether a
 * control may be moved in it. The tables are built from shared control sets by union and removal,
 * each on first use, and are then handed out by const reference. Decoding searches the selectable
 * modes first and the further ones after; its result is what the adjustability test takes as the
 * active mode.
 */
#include "monitor/ModoProArt.h"

#include <initializer_list>

namespace velarco {

namespace {

std::set<Ctrl> unione(std::initializer_list<std::set<Ctrl>> insiemi) {
    std::set<Ctrl> tutti;
    for (const auto& insieme : insiemi) tutti.insert(insieme.begin(), insieme.end());
    return tutti;
}

// Takes the set by value, so the shared set passed in, such as completi(), stays whole while the
// copy loses its controls.
std::set<Ctrl> senza(std::set<Ctrl> insieme, std::initializer_list<Ctrl> tolti) {
    for (Ctrl c : tolti) insieme.erase(c);
    return insieme;
}

}  // namespace

const std::set<Ctrl>& ModoProArt::rgb() {
    static const std::set<Ctrl> insieme{Ctrl::gainR, Ctrl::gainG, Ctrl::gainB};
    return insieme;
}

const std::set<Ctrl>& ModoProArt::off() {
    static const std::set<Ctrl> insieme{Ctrl::offR, Ctrl::offG, Ctrl::offB};
    return insieme;
}

const std::set<Ctrl>& ModoProArt::completi() {
    // Seven controls named here plus the three of rgb() and the three of off(). Modes start from
    // this set and add or remove, so a control added here reaches all modes built on it.
    static const std::set<Ctrl> insieme =
        unione({{Ctrl::luminosita, Ctrl::contrasto, Ctrl::saturazione, Ctrl::tinta, Ctrl::nitidezza,
                 Ctrl::gamma, Ctrl::temperatura},
                rgb(),
                off()});
    return insieme;
}

const std::vector<ModoProArt>& ModoProArt::scelte() {
    static const std::vector<ModoProArt> modi{
        {1, "Native", unione({completi(), {Ctrl::lucBlu}})},
        {5, "sRGB", {Ctrl::contrasto, Ctrl::nitidezza}},
        {8, "Adobe RGB", senza(completi(), {Ctrl::temperatura})},
        {9, "BT.2020", completi()},
        {10, "DCI-P3", completi()},
        {11, "DICOM", senza(completi(), {Ctrl::gamma})},
        {14, "Rec.709", completi()},
        {22, "User Mode 1", senza(completi(), {Ctrl::gamma, Ctrl::temperatura})},
        {23, "User Mode 2", senza(completi(), {Ctrl::gamma, Ctrl::temperatura})},
    };
    return modi;
}

const std::map<int, ModoProArt>& ModoProArt::hdr() {
    static const std::map<int, ModoProArt> modi = [] {
        const std::set<Ctrl> nitidezzaRgb = unione({{Ctrl::nitidezza}, rgb()});
        const std::set<Ctrl> conLuminosita = unione({{Ctrl::luminosita}, nitidezzaRgb});
        std::map<int, ModoProArt> tabella;
        // The loop variable is a copy because elements of an initializer_list are const: moving
        // straight from them would silently copy.
        for (ModoProArt modo : std::initializer_list<ModoProArt>{
                 {15, "HDR PQ DCI", nitidezzaRgb},
                 {16, "HDR PQ BT.2020", nitidezzaRgb},
                 {17, "HDR HLG BT.2100", conLuminosita},
                 {18, "HDR HLG DCI", conLuminosita},
                 {19, "HDR Dolby Vision", nitidezzaRgb},
                 {20, "HDR", conLuminosita},
                 {30, "User Mode 3", senza(completi(), {Ctrl::gamma, Ctrl::temperatura})},
                 {31, "Display P3", completi()},
                 {32, "M Model P3", completi()},
             }) {
            tabella.emplace(modo.code, std::move(modo));
        }
        return tabella;
    }();
    return modi;
}

std::optional<ModoProArt> ModoProArt::da(std::optional<int> valore) {
    if (!valore) return std::nullopt;
    // Only bits 8 to 15 choose the mode. 0x08FF (2303) shifts to 8, which is Adobe RGB; 0x0800
    // gives the same mode.
    const int code = (*valore >> 8) & 0xFF;
    for (const ModoProArt& modo : scelte()) {
        if (modo.code == code) return modo;
    }
    if (auto trovato = hdr().find(code); trovato != hdr().end()) return trovato->second;
    return std::nullopt;
}

bool ModoProArt::regolabile(Ctrl c, bool connesso, bool valoreNoto,
                            const std::optional<ModoProArt>& modo) {
    // An unknown value locks the control even when the mode would allow it.
    if (!connesso || !valoreNoto) return false;
    // An unknown mode locks nothing. With sRGB active, contrasto and nitidezza pass through the
    // mode's own set, and any other control passes only if inSempre() holds for it.
    return c.inSempre() || !modo || modo->ctrl.contains(c);
}

}  // namespace velarco
