#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/ModoProArt.h"

namespace velarco {

struct LetturaComando;

// One command for the monitor given on the command line ("velarco leggi 0x10"), its arguments
// checked: it runs once and the process exits, without the tray and without the running
// instance.
struct ComandoMonitor {
    enum class Azione { elenca, capacita, leggi, scrivi, modo };

    // The process's exit codes, as --help lists them.
    enum Esito : int {
        ok = 0,
        guasto = 1,         // the monitor did not answer, or did not take the value
        uso = 2,            // the command line is wrong
        nessunMonitor = 3,  // no monitor found
        rifiutato = 4,      // the monitor does not declare the code, the value or the mode,
                            // or answers that it lacks the code
        occupato = 5,       // the running app or another DDC/CI program is using the bus
    };

    Azione azione = Azione::elenca;
    std::uint8_t codice = 0;  // leggi, scrivi
    int valore = 0;           // scrivi: 0...0xFFFF
    ModoProArt modo{};        // modo: one of ModoProArt::scelte()
    bool json = false;        // one JSON object on standard output instead of text
    bool simula = false;      // the simulated monitor instead of this machine's
    // Which monitor, as SceltaMonitor reads it; empty for the one the app would drive.
    std::string monitor{};

    // The words of a command in both languages: "elenca" and "list".
    struct Parola {
        Azione azione;
        std::string_view italiano;
        std::string_view inglese;
    };
    static const std::array<Parola, 5>& parole();
    static std::optional<Azione> azioneDi(std::string_view parola);

    // The command the words give (the line without its options), or why they give none.
    static LetturaComando analizza(const std::vector<std::string>& parole);

    // A number in decimal, or in hexadecimal after "0x"; none otherwise (a sign, a space,
    // anything after the digits, or more than a signed 64-bit number holds). Whether it fits a
    // code or a value is LimitiVCP's.
    static std::optional<std::int64_t> numero(std::string_view testo);

    // Whether the arguments (after the program name) ask for a command, help or the version
    // rather than the app: help or version anywhere, or a first word (past --simula and
    // --json) that is neither a URL for the app nor the scenario following --simula.
    static bool richiesto(const std::vector<std::string>& argomenti);

    // What --help says, in the interface language, as tables that the help text and the
    // manual page are both written from.
    struct Voce {
        std::string nome;         // "leggi, get CODICE", "--json", "3"
        std::string descrizione;
    };
    struct Aiuto {
        std::vector<std::string> uso;  // the synopsis lines, "velarco ..."
        std::string descrizione;
        std::vector<Voce> comandi;
        std::string numeri;  // how CODICE and VALORE are written
        std::vector<Voce> opzioni;
        std::vector<Voce> esiti;
    };
    static Aiuto voci();

    // The whole --help text, in the interface language, with the exit codes.
    static std::string aiuto();
};

struct LetturaComando {
    std::optional<ComandoMonitor> comando;
    std::string errore;  // why there is none, in the interface language
};

}  // namespace velarco
