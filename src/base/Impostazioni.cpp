/*
 * Keeps stored values and registered defaults in two maps under one mutex. Typed reads all go
 * through `valore`, which copies the value out under the lock, and convert the copy afterwards.
 * `imposta` and `rimuovi` change the stored map and call `salva` before releasing the lock, so
 * saves follow the order of changes. The mutex is not recursive: a `salva` that called back into
 * these methods would deadlock.
 */
#include "base/Impostazioni.h"

namespace velarco {

namespace {
template <class T>
std::optional<T> comeTipo(const std::optional<Valore>& valore) {
    if (!valore) return std::nullopt;
    if (const T* tipato = std::get_if<T>(&*valore)) return *tipato;
    return std::nullopt;
}
}  // namespace

// A stored value hides the default even when its type is wrong: with default 5 and a stored text,
// `intero` gives none, not 5.
std::optional<Valore> Impostazioni::valore(const std::string& chiave) const {
    std::lock_guard blocco(mutex_);
    if (const auto trovato = valori_.find(chiave); trovato != valori_.end()) return trovato->second;
    if (const auto trovato = predefiniti_.find(chiave); trovato != predefiniti_.end()) {
        return trovato->second;
    }
    return std::nullopt;
}

std::optional<bool> Impostazioni::booleano(const std::string& chiave) const {
    return comeTipo<bool>(valore(chiave));
}
std::optional<std::int64_t> Impostazioni::intero(const std::string& chiave) const {
    return comeTipo<std::int64_t>(valore(chiave));
}
// Only this direction converts: a stored 1 reads as 1.0, but `intero` on a stored 2.0 gives none.
std::optional<double> Impostazioni::decimale(const std::string& chiave) const {
    const std::optional<Valore> letto = valore(chiave);
    // A whole number written by hand or by another tool ("interval": 1) is the same number.
    if (letto && std::holds_alternative<std::int64_t>(*letto)) {
        return static_cast<double>(std::get<std::int64_t>(*letto));
    }
    return comeTipo<double>(letto);
}
std::optional<std::string> Impostazioni::testo(const std::string& chiave) const {
    return comeTipo<std::string>(valore(chiave));
}
std::optional<Bytes> Impostazioni::byte(const std::string& chiave) const {
    return comeTipo<Bytes>(valore(chiave));
}
std::optional<Istante> Impostazioni::data(const std::string& chiave) const {
    return comeTipo<Istante>(valore(chiave));
}
std::optional<std::vector<std::int64_t>> Impostazioni::interi(const std::string& chiave) const {
    return comeTipo<std::vector<std::int64_t>>(valore(chiave));
}

void Impostazioni::imposta(const std::string& chiave, Valore valore) {
    std::lock_guard blocco(mutex_);
    // Values written again unchanged (polling, panel refreshes) cost no file write.
    if (const auto trovato = valori_.find(chiave);
        trovato != valori_.end() && trovato->second == valore) {
        return;
    }
    valori_.insert_or_assign(chiave, std::move(valore));
    salva(valori_);
}

void Impostazioni::rimuovi(const std::string& chiave) {
    std::lock_guard blocco(mutex_);
    // Removing an absent key writes nothing; after a removal, any registered default answers
    // again.
    if (valori_.erase(chiave) > 0) salva(valori_);
}

void Impostazioni::registraPredefiniti(const std::map<std::string, Valore>& predefiniti) {
    std::lock_guard blocco(mutex_);
    for (const auto& [chiave, valore] : predefiniti) predefiniti_.insert_or_assign(chiave, valore);
}

std::map<std::string, Valore> Impostazioni::tutte() const {
    std::lock_guard blocco(mutex_);
    return valori_;
}

// Replaces the whole stored set without calling `salva`, so loading never causes a write.
void Impostazioni::carica(std::map<std::string, Valore> valori) {
    std::lock_guard blocco(mutex_);
    valori_ = std::move(valori);
}

}  // namespace velarco
