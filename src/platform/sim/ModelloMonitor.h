#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Orologio.h"

namespace velarco {

// What distinguishes one simulated monitor model from another: its name, the capability
// string it serves, its VCP table, its inputs, its ProArt modes, its quirks and its timings.
// Plain data, so a scenario can start from a profile and change any field, or build a model
// from nothing.
struct ModelloMonitor {
    // One VCP code the monitor implements.
    struct VoceVcp {
        // The VCP type byte of the Get VCP reply.
        enum class Tipo : std::uint8_t { impostazione = 0x00, momentaneo = 0x01 };

        Tipo tipo = Tipo::impostazione;
        std::uint16_t massimo = 100;
        // Value at power-up and after a factory reset.
        std::uint16_t corrente = 0;
        // The values the capability string declares for the code, empty for "any value up to
        // the maximum". For codes that carry their choice in the high byte these are high bytes.
        std::vector<std::uint16_t> valori;
        // Writes are refused (usage hours, the orientation sensor).
        bool solaLettura = false;
        // The choice is the high byte of the value (ProArt mode, gamma).
        bool sceltaNelByteAlto = false;
        // The monitor reports this low byte whatever was written (gamma reads back 0xFF).
        std::optional<std::uint8_t> bassoLetto;
    };

    // One ProArt preset mode as the firmware implements it.
    struct Modo {
        // The mode code, the high byte of VCP 0xE3.
        std::uint8_t codice = 0;
        // Among the codes every mode remembers (`governati`), those the user may change in
        // this mode; writes to the others are ignored while the mode is active.
        std::set<std::uint8_t> regolabili;
        // Factory values of this mode for governed codes; the VCP table's value elsewhere.
        std::map<std::uint8_t, std::uint16_t> preset;
    };

    // The monitor's timings. The transport's own waits are longer than these on purpose: a
    // real monitor settles within them.
    struct Ritardi {
        // From a request to its reply being ready.
        Durata risposta = 40ms;
        // From a Set VCP to its effect, for ordinary codes and for the slow ones. An ordinary
        // control reads back its new value once the 50 ms a host waits after a Set VCP are over.
        Durata scrittura = 40ms;
        Durata scritturaLenta = 800ms;
        // From choosing an input with a live computer to its picture being shown.
        Durata aggancioIngresso = 800ms;
        // From choosing an input without signal to going back to the previous live input.
        Durata ricadutaIngresso = 1500ms;
        // From the split-screen command to both pictures being shown.
        Durata accensioneDiviso = 3s;
        // From the factory-reset command to the restored values.
        Durata ripristino = 2s;
    };

    std::string nome;
    // Served as it stands through the Capabilities request, malformed or not.
    std::string capacita;
    std::map<std::uint8_t, VoceVcp> vcp;
    // The input codes (VCP 0x60) the monitor really has, in its own order.
    std::vector<std::uint8_t> ingressi;
    // Codes each ProArt mode keeps its own value of; empty without ProArt modes.
    std::set<std::uint8_t> governati;
    std::vector<Modo> modi;
    // Codes whose writes take `scritturaLenta`.
    std::set<std::uint8_t> codiciLenti = {0xE3, 0x14, 0x72};
    // Keeps answering DDC/CI on a cable whose input is not shown (many monitors do; some go
    // quiet until their input is shown again).
    bool rispondeSuAltroIngresso = true;
    // Ignores writes of values the capability string does not declare for the code.
    bool ignoraValoriNonDichiarati = false;
    // Answers a Get VCP of a code it lacks with the null message instead of the unsupported
    // result code, as some ASUS firmwares do.
    bool nulloPerCodiciAssenti = false;
    // Serves its capability string; without, every capability request gets the null message
    // (some monitors answer every control but never their capabilities).
    bool rispondeCapacita = true;
    // The capability chunk at this offset always carries the same wrong checksum.
    std::optional<std::size_t> pezzoConSommaErrata;
    // What VCP 0xF7 reads while split screen is on: 0x0400 plus the layout on this firmware.
    std::uint16_t statoDivisoAcceso = 0x0405;
    Ritardi ritardi;

    // The mode with that code, none when the model has no such mode.
    const Modo* modo(std::uint8_t codice) const;

    // How a firmware writes its codes: spaced ("02 04 10 14(05 06)"), or packed without
    // spaces ("02041014(05 06)16"), as many gaming monitors do.
    enum class Scrittura { spaziata, fitta };
    // The capability string composed from the VCP table, in the layout monitors use.
    static std::string componiCapacita(std::string_view nome,
                                       const std::map<std::uint8_t, VoceVcp>& vcp,
                                       Scrittura scrittura = Scrittura::spaziata);

    // The built-in profiles.
    // ASUS ProArt PA27JCV: ProArt modes, orientation sensor, split screen, USB-C/DP/HDMI.
    static ModelloMonitor pa27jcv();
    // A TUF gaming monitor: no ProArt modes, no sensor, no split screen, two HDMI and a DP;
    // its firmware packs the codes of its capability string.
    static ModelloMonitor vg27aq();
    // An entry-level monitor whose firmware serves a broken capability string and takes
    // 150 ms to apply even an ordinary Set VCP.
    static ModelloMonitor va27ehe();
    // The profile with that name ("PA27JCV", "VG27AQ", "VA27EHE"), none for another name.
    static std::optional<ModelloMonitor> profilo(std::string_view nome);
    static std::vector<std::string> nomiProfili();
};

}  // namespace velarco
