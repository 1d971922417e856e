#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Orologio.h"
#include "platform/AreaDiLavoro.h"
#include "platform/Geometria.h"
#include "platform/Iscrizione.h"

namespace velarco {

class Mondo;

// The HDMI capture mode's convenience: with Deskflow in its capture configuration ("acq"), a
// left click in OBS's projector window hands keyboard and mouse to the PC, its pointer on the
// clicked point of the picture. It watches clicks system-wide, sends ⌃⌥⌘W, follows Deskflow's log
// to learn that the switch happened and where the pointer entered, then steers the PC's pointer
// with relative moves. It keeps an activity log of its own.
//
// Every field is read and written on the main queue; the switch itself runs on the background
// pool and reaches the fields only through work it waits for on the main queue.
class Acquisizione {
  public:
    static constexpr std::string_view chiaveFinestra = "acquisizioneFinestraOBS";
    // The PC's screen height in Deskflow's pointer units (a number, 1080 by default).
    static constexpr std::string_view chiaveAltezzaPC = "acquisizioneAltezzaPC";
    // The PC's screen name in the user's Deskflow configuration (a text, "PC" by default).
    static constexpr std::string_view chiaveNomePC = "acquisizioneNomePC";
    static constexpr double altezzaPCPredefinita = 1080;
    static constexpr std::string_view nomePCPredefinito = "PC";

    explicit Acquisizione(Mondo& mondo);
    Acquisizione(const Acquisizione&) = delete;
    Acquisizione& operator=(const Acquisizione&) = delete;

    static Acquisizione& shared();

    // The preference: true when missing or not a Boolean.
    static bool finestraAttiva();

    // Once, at start-up: reads the recent log, starts the tick and the click monitor.
    void avvia();

    // Appends `messaggio` to the activity log, after the time of day.
    void registra(const std::string& messaggio);

    // OBS's projector windows, not minimised and larger than 50 points both ways, in OBS's
    // order; none without OBS.
    std::vector<Rettangolo> finestreProiettore();
    // The window really under `punto` is OBS's and is `proiettore` (within 3 points).
    bool inPrimoPiano(Punto punto, Rettangolo proiettore);
    // The PC's picture size from OBS's scene files; 1920 × 1080 when none says.
    Dimensione risoluzionePC();
    // Posts ⌃⌥⌘ with the key (down, 20 ms, up, 20 ms). Blocks: not for the main queue.
    void scorciatoia(std::uint32_t tasto);

    // One tick of the timer; at most once a second it also checks whether to watch clicks.
    void tick();
    // A left click anywhere.
    void clic();
    // Follows the lines Deskflow added to its log.
    void leggiLog();

    bool attiva() const { return attiva_; }
    bool suPC() const { return suPC_; }
    bool inCorso() const { return inCorso_; }
    std::optional<Punto> entrata() const { return entrata_; }
    std::uint64_t offsetLog() const { return offsetLog_; }

    // Deskflow's log and the activity log.
    std::filesystem::path percorsoLog() const;
    std::filesystem::path percorsoRegistro() const;

  private:
    void programmaTick();
    void passaAlPC(Punto punto, Rettangolo proiettore);
    std::optional<AppInEsecuzione> obs();
    double altezzaPC() const;

    Mondo& mondo_;
    std::string pc_;  // the PC's screen name, as the log names it
    std::filesystem::path log_;
    Iscrizione monitorClic_;
    std::optional<Durata> ultimoControllo_;  // none: never, the distant past
    bool attiva_ = false;
    bool suPC_ = false;
    bool inCorso_ = false;
    std::uint64_t offsetLog_ = 0;
    bool avvisato_ = false;
    std::optional<Punto> entrata_;
    bool avviata_ = false;
};

}  // namespace velarco
