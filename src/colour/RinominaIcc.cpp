// The description rewrite of an ICC profile: the profile rebuilt with a new "desc" tag in
// multiLocalizedUnicode layout and every other tag's bytes copied as they were.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Utf8.h"
#include "colour/ProfiliColore.h"

namespace velarco::ProfiliColore {

namespace {

constexpr std::size_t dimensioneIntestazione = 128;
constexpr std::size_t inizioTabella = 132;  // after the header and the tag count
constexpr std::size_t dimensioneVoce = 12;
constexpr std::size_t inizioTestoMluc = 28;
constexpr std::uint32_t firmaDesc = 0x64657363;  // "desc"

std::uint32_t leggi32(std::span<const std::uint8_t> dati, std::size_t i) {
    return std::uint32_t{dati[i]} << 24 | std::uint32_t{dati[i + 1]} << 16 |
           std::uint32_t{dati[i + 2]} << 8 | std::uint32_t{dati[i + 3]};
}

void scrivi32(std::vector<std::uint8_t>& uscita, std::size_t i, std::uint64_t valore) {
    for (int k = 0; k < 4; ++k) uscita[i + k] = static_cast<std::uint8_t>(valore >> (24 - 8 * k));
}

void aggiungi32(std::vector<std::uint8_t>& uscita, std::uint64_t valore) {
    uscita.resize(uscita.size() + 4);
    scrivi32(uscita, uscita.size() - 4, valore);
}

std::uint64_t allineato4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

struct Voce {
    std::uint32_t firma;
    std::uint32_t posizione;
    std::uint32_t dimensione;
    std::size_t titolare;  // the first non-"desc" entry with the same source offset
    // For a titolare: the bytes its block carries, the longest of the sizes sharing it, so
    // that every sharer's own size stays inside the block.
    std::uint32_t blocco;
};

// The entries with their owners, or none when two blocks at different offsets overlap (the
// rebuilt profile would then hold their common bytes twice, and a few crafted entries could
// make it far larger than the source) or a signature comes twice (no profile has that, and
// readers refuse one that does: an entry they skipped in the source, empty or at offset 0,
// would come back in the rebuilt one beside its twin).
std::optional<std::vector<Voce>> voci(std::span<const std::uint8_t> dati, std::size_t n) {
    std::vector<Voce> tabella(n);
    std::vector<std::uint32_t> firme(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t base = inizioTabella + dimensioneVoce * i;
        tabella[i] = {leggi32(dati, base), leggi32(dati, base + 4), leggi32(dati, base + 8), i, 0};
        if (std::uint64_t{tabella[i].posizione} + tabella[i].dimensione > dati.size())
            return std::nullopt;
        firme[i] = tabella[i].firma;
    }
    std::sort(firme.begin(), firme.end());
    if (std::adjacent_find(firme.begin(), firme.end()) != firme.end()) return std::nullopt;
    std::vector<std::size_t> ordine;
    ordine.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (tabella[i].firma != firmaDesc) ordine.push_back(i);
    }
    std::sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
        return tabella[a].posizione != tabella[b].posizione
                   ? tabella[a].posizione < tabella[b].posizione
                   : a < b;
    });
    std::uint64_t fineBlocchi = 0;  // where the blocks at smaller offsets end
    for (std::size_t k = 0; k < ordine.size();) {
        const std::uint32_t posizione = tabella[ordine[k]].posizione;
        std::uint64_t fine = posizione;
        const std::size_t titolare = ordine[k];
        for (; k < ordine.size() && tabella[ordine[k]].posizione == posizione; ++k) {
            Voce& voce = tabella[ordine[k]];
            voce.titolare = titolare;
            fine = std::max(fine, std::uint64_t{posizione} + voce.dimensione);
        }
        tabella[titolare].blocco = static_cast<std::uint32_t>(fine - posizione);
        if (fine > posizione) {
            if (posizione < fineBlocchi) return std::nullopt;
            fineBlocchi = fine;
        }
    }
    return tabella;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> rinomina(std::span<const std::uint8_t> dati,
                                                  std::string_view nome) {
    if (dati.size() <= inizioTabella) return std::nullopt;
    const std::uint32_t n = leggi32(dati, dimensioneIntestazione);
    if (n == 0 || inizioTabella + std::uint64_t{dimensioneVoce} * n > dati.size())
        return std::nullopt;
    const std::optional<std::u16string> testo = Utf8::utf16(nome);
    if (!testo) return std::nullopt;
    const std::optional<std::vector<Voce>> tabella = voci(dati, n);
    if (!tabella) return std::nullopt;

    // Every offset and the total size must fit the format's 32-bit fields.
    const std::uint64_t dimensioneTesto = 2 * std::uint64_t{testo->size()};
    const std::uint64_t dimensioneDesc = inizioTestoMluc + dimensioneTesto;
    const std::uint64_t inizioDati = inizioTabella + std::uint64_t{dimensioneVoce} * n;
    std::uint64_t area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Voce& voce = (*tabella)[i];
        if (voce.firma == firmaDesc) {
            area = allineato4(area) + dimensioneDesc;
        } else if (voce.titolare == i) {
            area = allineato4(area) + voce.blocco;
        }
    }
    if (inizioDati + area > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;

    std::vector<std::uint8_t> uscita;
    uscita.reserve(inizioDati + area);
    uscita.assign(dati.begin(), dati.begin() + dimensioneIntestazione);
    scrivi32(uscita, 0, inizioDati + area);
    std::fill(uscita.begin() + 84, uscita.begin() + 100, 0);  // the profile ID
    aggiungi32(uscita, n);
    uscita.resize(inizioDati);

    std::vector<std::uint32_t> nuovaPosizione(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Voce& voce = (*tabella)[i];
        std::uint64_t dimensione = voce.dimensione;
        if (voce.firma == firmaDesc || voce.titolare == i) {
            uscita.resize(allineato4(uscita.size()));
            nuovaPosizione[i] = static_cast<std::uint32_t>(uscita.size());
            if (voce.firma == firmaDesc) {
                dimensione = dimensioneDesc;
                for (char c : std::string_view("mluc\0\0\0\0", 8)) uscita.push_back(c);
                aggiungi32(uscita, 1);   // one record
                aggiungi32(uscita, 12);  // of 12 bytes
                for (char c : std::string_view("enUS")) uscita.push_back(c);
                aggiungi32(uscita, dimensioneTesto);
                aggiungi32(uscita, inizioTestoMluc);
                for (char16_t u : *testo) {
                    uscita.push_back(static_cast<std::uint8_t>(u >> 8));
                    uscita.push_back(static_cast<std::uint8_t>(u));
                }
            } else {
                const auto inizio = dati.begin() + voce.posizione;
                uscita.insert(uscita.end(), inizio, inizio + voce.blocco);
            }
        } else {
            nuovaPosizione[i] = nuovaPosizione[voce.titolare];
        }
        const std::size_t base = inizioTabella + dimensioneVoce * i;
        scrivi32(uscita, base, voce.firma);
        scrivi32(uscita, base + 4, nuovaPosizione[i]);
        scrivi32(uscita, base + 8, dimensione);
    }
    return uscita;
}

}  // namespace velarco::ProfiliColore
