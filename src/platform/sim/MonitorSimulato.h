#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Orologio.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/RegistroBus.h"

namespace velarco {

// A monitor that speaks DDC/CI byte by byte, the way the real one does: it checks request
// checksums, prepares replies that are ready only after a moment, applies writes after a
// settle time, governs its controls by ProArt mode, searches an input for a signal and falls
// back when there is none, starts split screen only with two live sources, follows its
// stand's orientation, restores factory values, and fails transfers on demand.
//
// Time. Every delayed effect (a write taking effect, an input locking or falling back, split
// screen starting) is a pending entry with its due time on the given clock. Each call first
// applies, in due order, the entries whose time has come, reading `adesso()` — nothing runs
// between calls, and nothing needs to, since between calls nothing can observe the monitor.
// This is the same under a real and a virtual clock and needs no timer thread.
//
// Thread-safe: every member takes the monitor's own lock; none calls out while holding it
// except `Orologio::adesso()`.
class MonitorSimulato {
  public:
    // Rates (0 to 1) of faults injected into transfers, each drawn per transfer from a
    // deterministic generator seeded with `seme`: the same seed and the same traffic give the
    // same faults.
    struct Guasti {
        // The transfer fails on the bus (no acknowledge).
        double nak = 0;
        // One byte of a reply arrives altered.
        double byteCorrotto = 0;
        // A reply echoes another VCP code (a capability reply, another offset), its checksum
        // consistent with the wrong code.
        double codiceSbagliato = 0;
        // A reply is not ready yet when read.
        double rispostaInRitardo = 0;
        // A write is acknowledged and then dropped.
        double scritturaIgnorata = 0;
        std::uint64_t seme = 1;
    };

    // DDC/CI addressing: the monitor answers at this chip address only.
    static constexpr std::uint8_t chipDdc = 0x37;

    MonitorSimulato(Orologio& orologio, ModelloMonitor modello);
    MonitorSimulato(const MonitorSimulato&) = delete;
    MonitorSimulato& operator=(const MonitorSimulato&) = delete;

    // The bus, as seen from a host whose cable is plugged into input `ingressoCavo`. Same
    // contract as CanaleI2C: false when the transfer is not acknowledged.
    bool scrivi(std::uint8_t ingressoCavo, std::uint8_t chip, std::uint8_t indirizzoDati,
                std::span<const std::uint8_t> dati);
    bool leggi(std::uint8_t ingressoCavo, std::uint8_t chip, std::uint8_t indirizzoDati,
               std::span<std::uint8_t> dati);

    // Hands on the hardware.
    // The input button: searches `ingresso` for a signal, as a DDC/CI input write does.
    void premiTastoIngresso(std::uint8_t ingresso);
    // The OSD's ProArt mode choice: the monitor enters mode `codice` at once, as after a mode
    // write; a mode the model lacks is not on its OSD, and nothing happens.
    void premiTastoModo(std::uint8_t codice);
    // A computer behind `ingresso` switched on or off.
    void impostaComputer(std::uint8_t ingresso, bool acceso);
    // The stand turned: the sensor (VCP 0xAA) reads `orientamento` (1 = 0°, 2 = 90°,
    // 3 = 180°, 4 = 270°; any other value is passed through, as a faulty sensor would).
    void giraSupporto(int orientamento);
    // The power button. Off: no transfer is acknowledged and pending effects are lost.
    void impostaAlimentazione(bool acceso);

    void impostaGuasti(const Guasti& guasti);

    // What the monitor is doing now.
    // A code's value as a Get VCP would report it; none for a code the model lacks.
    std::optional<std::uint16_t> valore(std::uint8_t codice);
    // The input whose picture is shown (the main one in split screen).
    std::uint8_t ingresso();
    // The input being searched for a signal, none when not searching.
    std::optional<std::uint8_t> ingressoCercato();
    bool divisoAcceso();
    bool acceso();
    bool computerAcceso(std::uint8_t ingresso);
    int orientamento();
    const ModelloMonitor& modello() const { return modello_; }

    // Called after any call that changed what someone looking at the monitor would see (its
    // power, the input shown or searched, split screen, the computers behind it, the stand),
    // on the calling thread, with the monitor's lock released. One observer; none to stop.
    void osserva(std::function<void()> cambiato);

    // Every transfer so far (a copy), and a fresh start for it.
    RegistroBus registro();
    void svuotaRegistro();
    // How many of the latest transfers the log keeps (RegistroBus); all of them by default.
    void impostaCapienzaRegistro(std::optional<std::size_t> capienza);

  private:
    enum class Genere { valore, ingresso, diviso };
    struct Effetto {
        Durata quando;
        Genere genere;
        std::function<void()> azione;
    };
    struct Risposta {
        std::vector<std::uint8_t> byte;
        Durata pronta;
        std::string oggetto;
        std::string esito;
    };

    // What the monitor shows, compared around each call to tell its observer.
    struct Aspetto {
        bool acceso;
        int orientamento;
        std::uint8_t ingresso;
        std::optional<std::uint8_t> cercato;
        bool diviso;
        std::bitset<256> computer;  // a set's copy would allocate on every operation
        bool operator==(const Aspetto&) const = default;
    };
    // Holds the lock for one call and tells the observer, once released, of a change.
    class Operazione;

    // Everything below runs with `mutex_` held.
    Aspetto aspetto() const;
    void avanza();
    void programma(Durata ritardo, Genere genere, std::function<void()> azione);
    void annulla(Genere genere);
    bool capita(double tasso);
    void registra(bool scrittura, std::vector<std::uint8_t> byte, std::string esito,
                  std::string oggetto);
    // Why the bus does not acknowledge a transfer from `ingressoCavo`, empty when it does.
    std::string rifiuto(std::uint8_t ingressoCavo, std::uint8_t chip);
    bool mostra(std::uint8_t ingressoCavo) const;

    std::string ricevi(std::span<const std::uint8_t> messaggio);
    std::string riceviImpostazione(std::uint8_t codice, std::uint16_t valore);
    void rispondi(std::vector<std::uint8_t> byte, std::string oggetto, std::string esito);

    std::uint16_t letto(std::uint8_t codice) const;
    const ModelloMonitor::Modo* modoAttivo() const;
    Durata ritardoDi(std::uint8_t codice) const;
    void applica(std::uint8_t codice, std::uint16_t valore);
    void cambiaModo(std::uint8_t codice);
    void ripristinaFabbrica();
    void cercaIngresso(std::uint8_t ingresso);
    void concludiRicerca();
    void perdeSegnale();
    std::optional<std::uint8_t> primoVivo(std::uint8_t escluso) const;
    // VCP 0xF5: the main input in the high byte, the second in the low one.
    std::uint16_t sorgentiDiviso() const;
    void spegniDiviso();
    void accendiDiviso();
    Durata uso() const;

    Orologio& orologio_;
    const ModelloMonitor modello_;
    std::mutex mutex_;
    // The monitor's present: the clock's time, or an effect's due time while it applies.
    Durata istante_;

    std::map<std::uint8_t, std::uint16_t> valori_;
    // Per ProArt mode, the values of the governed codes it keeps.
    std::map<std::uint8_t, std::map<std::uint8_t, std::uint16_t>> memoriaModi_;
    bool acceso_ = true;
    Durata usoPrecedente_{0};
    Durata accesoDa_{0};
    int orientamento_ = 1;
    std::set<std::uint8_t> computer_;
    std::uint8_t ingresso_ = 0;
    std::optional<std::uint8_t> cercato_;
    bool diviso_ = false;

    std::vector<Effetto> effetti_;  // by due time, ties in scheduling order
    std::optional<Risposta> risposta_;

    std::function<void()> osservatore_;
    Guasti guasti_;
    std::mt19937_64 caso_;
    RegistroBus registro_;
};

}  // namespace velarco
