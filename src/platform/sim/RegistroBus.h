#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Orologio.h"

namespace velarco {

// The record of the I2C transfers between a host and one simulated monitor, for assertions
// and for the scenario runner's report. It keeps every transfer, or only the latest ones when
// given a capacity (the app runs for days: its log is for a person looking at what just
// happened, not a record); the counts per subject always cover every transfer. Not
// synchronised: its owner guards it.
class RegistroBus {
  public:
    struct Trasferimento {
        Durata quando{};
        bool scrittura = false;
        // A write: the bytes from the length byte on. A read: the bytes the host received
        // (empty when the read failed).
        std::vector<std::uint8_t> byte;
        // "ok", or why the transfer failed or had no effect.
        std::string esito;
        // What the transfer was about: a VCP code as "0x10", "capacita" for the capability
        // string, empty when the monitor could not tell.
        std::string oggetto;
    };

    // Counts per subject of transfers (`oggetto`).
    struct Conteggio {
        int scritture = 0;
        int letture = 0;
        int fallimenti = 0;
        bool operator==(const Conteggio&) const = default;
    };

    // Keeps at most `capienza` transfers, dropping the oldest; all of them when none.
    explicit RegistroBus(std::optional<std::size_t> capienza = std::nullopt)
        : capienza_(capienza) {}

    void aggiungi(Trasferimento trasferimento);
    // Drops the transfers and the counts.
    void svuota();

    // A new capacity drops at once the oldest transfers beyond it; the counts stay.
    void impostaCapienza(std::optional<std::size_t> capienza);
    std::optional<std::size_t> capienza() const { return capienza_; }

    // The transfers kept, oldest first.
    const std::deque<Trasferimento>& trasferimenti() const { return trasferimenti_; }
    const std::map<std::string, Conteggio>& riassunto() const { return riassunto_; }

    // The transfers as the report lists them:
    // [{"t_ms": 1234, "dir": "w", "hex": "82 01 10 AC", "esito": "ok"}, ...].
    nlohmann::json trasferimentiJson() const;
    // {"0x10": {"scritture": 3, "letture": 3, "fallimenti": 0}, ...}; "?" for no subject.
    nlohmann::json riassuntoJson() const;

    static std::string esadecimale(const std::vector<std::uint8_t>& byte);

  private:
    void taglia();

    std::optional<std::size_t> capienza_;
    std::deque<Trasferimento> trasferimenti_;
    std::map<std::string, Conteggio> riassunto_;
};

}  // namespace velarco
