#include "monitor/Immagine.h"

#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "monitor/MonitorASUS.h"

namespace velarco {

namespace {

// Polling leaves a control alone this long after the user sets it, and after its write ends.
constexpr Durata protezioneImposta = 4s;
constexpr Durata protezioneFineScrittura = 2s;

constexpr int triesPoll = 2;

}  // namespace

Immagine::Immagine(Mondo& mondo)
    : orologio_(mondo.orologio()), coda_(mondo.code().seriale("immagine.scritture")) {}

Immagine& Immagine::shared() {
    return Mondo::corrente().sottosistema<Immagine>();
}

std::optional<ValoreVCP> Immagine::valore(Ctrl c) const {
    std::lock_guard tenuto(l_);
    const auto trovato = valori_.find(c.rawValue());
    if (trovato == valori_.end()) return std::nullopt;
    return trovato->second;
}

std::optional<ModoProArt> Immagine::modo() const {
    const std::optional<ValoreVCP> corrente = valore(Ctrl::modo);
    if (!corrente) return std::nullopt;
    return ModoProArt::da(corrente->cur);
}

void Immagine::imposta(Ctrl c, int v) {
    if (v < 0 || v > 0xFFFF) return;
    const std::uint8_t code = c.rawValue();
    bool inattivo = false;
    {
        std::lock_guard tenuto(l_);
        const auto noto = valori_.find(code);
        valori_[code] = ValoreVCP{.cur = v, .max = noto == valori_.end() ? 0 : noto->second.max};
        inattivo = !pendenti_.contains(code);
        pendenti_[code] = v;
        ++generazione_[code];
        protettoFino_[code] = orologio_.adesso() + protezioneImposta;
    }
    // A worker already queued or running for this control picks up the new value itself.
    if (inattivo) coda_.esegui([this, c] { scrivi(c); });
}

void Immagine::scrivi(Ctrl c) {
    const std::uint8_t code = c.rawValue();
    while (true) {
        int v = 0;
        {
            std::lock_guard tenuto(l_);
            const auto pendente = pendenti_.find(code);
            if (pendente == pendenti_.end()) return;
            v = pendente->second;
        }
        // Overtaken as soon as the user asks for another value (or none is pending any more).
        const auto superato = [&] {
            std::lock_guard tenuto(l_);
            const auto pendente = pendenti_.find(code);
            return pendente == pendenti_.end() || pendente->second != v;
        };
        // Unconfirmed writes are dropped like confirmed ones: the next poll shows the truth.
        DDC::set(code, v, true, superato);

        std::lock_guard tenuto(l_);
        const auto pendente = pendenti_.find(code);
        if (pendente == pendenti_.end()) return;
        if (pendente->second != v) continue;  // a newer value arrived: deliver it next
        pendenti_.erase(pendente);
        protettoFino_[code] = orologio_.adesso() + protezioneFineScrittura;
        return;
    }
}

bool Immagine::aggiornaUno(bool forza) {
    const Ctrl c = Ctrl::allCases[prossimo_.fetch_add(1) % Ctrl::allCases.size()];
    const std::uint8_t code = c.rawValue();
    // Asking for a code the monitor does not have only loads the bus.
    if (!MonitorASUS::shared().supporta(code)) return false;
    int generazione = 0;
    std::uint64_t epoca = 0;
    {
        std::lock_guard tenuto(l_);
        epoca = epoca_;
        const auto protetto = protettoFino_.find(code);
        const bool saltare =
            pendenti_.contains(code) ||
            (!forza && protetto != protettoFino_.end() && protetto->second > orologio_.adesso());
        if (saltare) return false;
        if (const auto g = generazione_.find(code); g != generazione_.end())
            generazione = g->second;
    }

    const std::optional<ValoreVCP> letto = DDC::get(code, triesPoll).valore();
    if (!letto) return false;

    std::function<void(int)> osservatore;
    {
        std::lock_guard tenuto(l_);
        // Read from the monitor driven before.
        if (epoca != epoca_) return false;
        const auto g = generazione_.find(code);
        const int adesso = g == generazione_.end() ? 0 : g->second;
        // A write asked for while reading makes the value read stale.
        if (adesso == generazione && !pendenti_.contains(code)) valori_[code] = *letto;
        if (c == Ctrl::ingresso) osservatore = osservatoreIngresso_;
    }
    if (osservatore) osservatore(letto->cur);
    return true;
}

void Immagine::aggiornaTutti() {
    for (std::size_t i = 0; i < Ctrl::allCases.size(); ++i) aggiornaUno(false);
}

void Immagine::dimentica() {
    std::lock_guard tenuto(l_);
    valori_.clear();
    // A worker finds nothing pending and stops; one inside a write is overtaken.
    pendenti_.clear();
    protettoFino_.clear();
    ++epoca_;
}

void Immagine::impostaOsservatoreIngresso(std::function<void(int)> osservatore) {
    std::lock_guard tenuto(l_);
    osservatoreIngresso_ = std::move(osservatore);
}

std::map<std::uint8_t, ValoreVCP> Immagine::valori() const {
    std::lock_guard tenuto(l_);
    return valori_;
}

std::map<std::uint8_t, int> Immagine::pendenti() const {
    std::lock_guard tenuto(l_);
    return pendenti_;
}

}  // namespace velarco
