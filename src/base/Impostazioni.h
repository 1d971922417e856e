#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Orologio.h"

namespace velarco {

using Bytes = std::vector<std::uint8_t>;

// One stored setting. Structured settings are stored as JSON text.
using Valore = std::variant<bool, std::int64_t, double, std::string, Bytes, Istante,
                            std::vector<std::int64_t>>;

// The user defaults: one key per setting, safe from any thread. Reading an absent key, or a
// key holding a value of another type, gives none (a decimal read of an integer gives that
// number); registered defaults answer for absent keys.
class Impostazioni {
public:
    virtual ~Impostazioni() = default;

    std::optional<Valore> valore(const std::string& chiave) const;
    std::optional<bool> booleano(const std::string& chiave) const;
    std::optional<std::int64_t> intero(const std::string& chiave) const;
    std::optional<double> decimale(const std::string& chiave) const;
    std::optional<std::string> testo(const std::string& chiave) const;
    std::optional<Bytes> byte(const std::string& chiave) const;
    std::optional<Istante> data(const std::string& chiave) const;
    std::optional<std::vector<std::int64_t>> interi(const std::string& chiave) const;

    void imposta(const std::string& chiave, Valore valore);
    void rimuovi(const std::string& chiave);

    // Values answered for keys never stored; registering again replaces the same keys.
    void registraPredefiniti(const std::map<std::string, Valore>& predefiniti);

    // Every stored value (not the registered defaults), for reports and dumps.
    std::map<std::string, Valore> tutte() const;

protected:
    // Called with the store's lock held after every change, with the whole stored set.
    virtual void salva(const std::map<std::string, Valore>& tutte) = 0;
    // For a subclass that loads values at construction.
    void carica(std::map<std::string, Valore> valori);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Valore> valori_;
    std::map<std::string, Valore> predefiniti_;
};

}  // namespace velarco
