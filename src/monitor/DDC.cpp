#include "monitor/DDC.h"

#include <algorithm>
#include <vector>

#include "mondo/Mondo.h"
#include "monitor/DisplayWidgetCenter.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// Every DDC/CI transfer goes to this chip and data address.
constexpr std::uint8_t chip = 0x37;
constexpr std::uint8_t indirizzoDati = 0x51;

constexpr std::uint8_t codiceIngresso = 0x60;
constexpr std::uint8_t codiceSensore = 0xAA;
constexpr std::uint8_t codiceGamma = 0x72;
constexpr std::uint8_t codiceModo = 0xE3;

// The protocol's fixed delays.
constexpr Durata attesaRisposta = 60ms;
constexpr Durata attesaCapacita = 100ms;
constexpr Durata pausaDopoErrore = 40ms;
constexpr Durata fetta = 50ms;

// Another DDC/CI program's exchange is waited out this long, looked at again every slice: its
// exchanges take tens of milliseconds, a capability read of its own a few seconds at most.
constexpr Durata attesaBusMassima = 1500ms;
constexpr Durata fettaBus = 10ms;

constexpr int massimoBlocchiCapacita = 80;
constexpr int tentativiBloccoCapacita = 10;
constexpr std::size_t lunghezzaRispostaCapacita = 38;

// The lock, the cached channel and the chosen display of one world.
struct StatoDDC {
    explicit StatoDDC(Mondo& mondo) : mondo(mondo) {}
    Mondo& mondo;
    std::mutex lock;
    std::shared_ptr<CanaleI2C> cached;             // guarded by `lock`
    std::optional<IdentitaDisplay> displayCached;  // its display; guarded by `lock`
    std::uint64_t sceltaCached = 0;  // the choice it was found for; guarded by `lock`

    // Its own lock, so that choosing never waits for a transaction on the bus.
    std::mutex lockScelta;
    std::optional<IdentitaDisplay> scelto;  // guarded by `lockScelta`
    std::uint64_t scelta = 0;               // counts the changes; guarded by `lockScelta`

    // Its own lock too, so that whoever asks never waits for the bus.
    std::mutex lockSilenzio;
    std::optional<ErroreDDC> silenzio;  // guarded by `lockSilenzio`
};

StatoDDC& stato() {
    return Mondo::corrente().sottosistema<StatoDDC>();
}

void attendi(Durata durata) {
    stato().mondo.orologio().attendi(durata);
}

// One exchange on the bus, kept from other programs' frames while this object lives; when
// another program keeps the bus past the bound, the exchange does not start.
class Scambio {
  public:
    explicit Scambio(CanaleI2C& canale) : canale_(canale) {
        for (Durata atteso{0};
             (esito_ = canale_.prenota()) == EsitoI2C::conteso && atteso < attesaBusMassima;
             atteso += fettaBus) {
            attendi(fettaBus);
        }
    }
    ~Scambio() {
        if (esito_ == EsitoI2C::fatto) canale_.libera();
    }
    Scambio(const Scambio&) = delete;
    Scambio& operator=(const Scambio&) = delete;

    explicit operator bool() const { return esito_ == EsitoI2C::fatto; }

  private:
    CanaleI2C& canale_;
    EsitoI2C esito_ = EsitoI2C::conteso;
};

// For silenzio(): an operation in which the monitor answered.
void annotaRisposta() {
    StatoDDC& st = stato();
    std::lock_guard tenuto(st.lockSilenzio);
    st.silenzio.reset();
}

// For silenzio(): an operation failed for `motivo`, the monitor having answered in it or not.
// Gives the reason back, to be returned.
ErroreDDC annotaFallimento(ErroreDDC motivo, bool rispose) {
    StatoDDC& st = stato();
    std::lock_guard tenuto(st.lockSilenzio);
    st.silenzio = rispose ? std::nullopt : std::optional(motivo);
    return motivo;
}

// What a transfer the channel refused means for the operation.
ErroreDDC motivoDi(EsitoI2C esito) {
    switch (esito) {
        case EsitoI2C::nessunAck:
            return ErroreDDC::nessunaRisposta;
        case EsitoI2C::occupato:
            return ErroreDDC::occupato;
        case EsitoI2C::corto:
            return ErroreDDC::letturaCorta;
        case EsitoI2C::conteso:
            return ErroreDDC::usatoDaAltri;
        case EsitoI2C::fatto:
        case EsitoI2C::guasto:
            break;
    }
    return ErroreDDC::guastoBus;
}

// The DDC/CI null message, as it fills the start of a reply buffer.
bool nullo(std::span<const std::uint8_t> risposta) {
    return risposta[0] == 0x6E && risposta[1] == 0x80 && risposta[2] == 0xBE;
}

// Preset, colour temperature and gamma take long to apply on the monitor.
bool lento(std::uint8_t code) {
    return code == codiceModo || code == 0x14 || code == codiceGamma;
}

// Gives false when another program kept the bus and the frame was not sent.
bool scriviValore(CanaleI2C& canale, std::uint8_t code, int value) {
    const auto alto = static_cast<std::uint8_t>(value >> 8);
    const auto basso = static_cast<std::uint8_t>(value & 0xFF);
    const std::array<std::uint8_t, 6> frame{
        0x84, 0x03, code, alto, basso, static_cast<std::uint8_t>(code ^ alto ^ basso ^ 0xB8)};
    const Scambio scambio(canale);
    if (!scambio) return false;
    // A lost frame shows up in the verification, not here.
    canale.scrivi(chip, indirizzoDati, frame);
    return true;
}

// Appends the UTF-8 encoding of `punto`.
void appendiUtf8(std::string& testo, char32_t punto) {
    if (punto < 0x80) {
        testo += static_cast<char>(punto);
    } else if (punto < 0x800) {
        testo += static_cast<char>(0xC0 | (punto >> 6));
        testo += static_cast<char>(0x80 | (punto & 0x3F));
    } else if (punto < 0x10000) {
        testo += static_cast<char>(0xE0 | (punto >> 12));
        testo += static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
        testo += static_cast<char>(0x80 | (punto & 0x3F));
    } else {
        testo += static_cast<char>(0xF0 | (punto >> 18));
        testo += static_cast<char>(0x80 | ((punto >> 12) & 0x3F));
        testo += static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
        testo += static_cast<char>(0x80 | (punto & 0x3F));
    }
}

// Decodes `byte` as UTF-8, each invalid sequence replaced by U+FFFD.
std::string comeUtf8(const std::vector<std::uint8_t>& byte) {
    std::string testo;
    testo.reserve(byte.size());
    std::size_t i = 0;
    while (i < byte.size()) {
        const std::uint8_t primo = byte[i];
        std::size_t lunghezza = 0;
        char32_t punto = 0;
        char32_t minimo = 0;
        if (primo < 0x80) {
            lunghezza = 1, punto = primo;
        } else if ((primo & 0xE0) == 0xC0) {
            lunghezza = 2, punto = primo & 0x1F, minimo = 0x80;
        } else if ((primo & 0xF0) == 0xE0) {
            lunghezza = 3, punto = primo & 0x0F, minimo = 0x800;
        } else if ((primo & 0xF8) == 0xF0) {
            lunghezza = 4, punto = primo & 0x07, minimo = 0x10000;
        }
        bool valido = lunghezza > 0 && i + lunghezza <= byte.size();
        for (std::size_t k = 1; valido && k < lunghezza; ++k) {
            valido = (byte[i + k] & 0xC0) == 0x80;
            punto = (punto << 6) | (byte[i + k] & 0x3F);
        }
        valido =
            valido && punto >= minimo && punto <= 0x10FFFF && (punto < 0xD800 || punto > 0xDFFF);
        if (valido) {
            appendiUtf8(testo, punto);
            i += lunghezza;
        } else {
            appendiUtf8(testo, U'\uFFFD');
            ++i;
        }
    }
    return testo;
}

}  // namespace

namespace DDC {

std::mutex& lock() {
    return stato().lock;
}

bool corrisponde(std::uint8_t code, int cur, int value) {
    const bool sceltaNelByteAlto = code == codiceGamma || code == codiceModo;
    return cur == value || (sceltaNelByteAlto && cur >> 8 == value >> 8);
}

bool busLibero() {
    return !DisplayWidgetCenter::inEsecuzione();
}

void scegliDisplay(std::optional<IdentitaDisplay> display) {
    StatoDDC& st = stato();
    std::lock_guard tenuto(st.lockScelta);
    if (st.scelto == display) return;
    st.scelto = display;
    ++st.scelta;
}

std::optional<ErroreDDC> silenzio() {
    StatoDDC& st = stato();
    std::lock_guard tenuto(st.lockSilenzio);
    return st.silenzio;
}

EsitoDDC<ValoreVCP> classificaRisposta(std::span<const std::uint8_t, 11> risposta,
                                       std::uint8_t code) {
    if (nullo(risposta)) return ErroreDDC::messaggioNullo;
    // The XOR of the host address 0x50 and all eleven bytes is zero. Checked first, so that a
    // byte damaged on the wire reads as such wherever it fell.
    std::uint8_t somma = 0x50;
    for (const std::uint8_t byte : risposta) somma ^= byte;
    if (somma != 0) return ErroreDDC::checksumErrato;
    if (risposta[0] != 0x6E || risposta[1] != 0x88 || risposta[2] != 0x02) {
        return ErroreDDC::rispostaNonValida;
    }
    if (risposta[4] != code) return ErroreDDC::codiceSbagliato;
    if (risposta[3] == 0x01) return ErroreDDC::nonSupportato;
    if (risposta[3] != 0x00) return ErroreDDC::rispostaNonValida;
    return ValoreVCP{.cur = risposta[8] << 8 | risposta[9], .max = risposta[6] << 8 | risposta[7]};
}

std::optional<ValoreVCP> leggiRisposta(std::span<const std::uint8_t, 11> risposta,
                                       std::uint8_t code) {
    return classificaRisposta(risposta, code).valore();
}

EsitoDDC<ValoreVCP> readOnce(CanaleI2C& service, std::uint8_t code) {
    const std::array<std::uint8_t, 4> richiesta{0x82, 0x01, code,
                                                static_cast<std::uint8_t>(code ^ 0xBC)};
    const Scambio scambio(service);
    if (!scambio) return ErroreDDC::usatoDaAltri;
    // A refused request has no reply of its own: what could be read is an older one.
    if (const EsitoI2C scritto = service.scrivi(chip, indirizzoDati, richiesta);
        scritto != EsitoI2C::fatto) {
        return motivoDi(scritto);
    }
    attendi(attesaRisposta);
    std::array<std::uint8_t, 11> risposta{};
    if (const EsitoI2C letto = service.leggi(chip, indirizzoDati, risposta);
        letto != EsitoI2C::fatto) {
        return motivoDi(letto);
    }
    return classificaRisposta(risposta, code);
}

EsitoDDC<std::shared_ptr<CanaleI2C>> monitor() {
    StatoDDC& st = stato();
    // The one place every operation passes: nothing reaches the bus while it is not free.
    if (!busLibero()) return annotaFallimento(ErroreDDC::occupato, false);
    std::optional<IdentitaDisplay> scelto;
    std::uint64_t scelta = 0;
    {
        std::lock_guard tenuto(st.lockScelta);
        scelto = st.scelto;
        scelta = st.scelta;
    }
    if (st.cached && st.sceltaCached == scelta) return st.cached;
    st.cached.reset();

    ServiziAV& servizi = *st.mondo.piattaforma().serviziAV;
    std::vector<VoceServizioAV> esterne;
    for (VoceServizioAV& voce : servizi.elenca()) {
        if (voce.posizione == "External") esterne.push_back(std::move(voce));
    }
    // The chosen display's own connections; failing those, the ones whose display is unknown.
    std::vector<const VoceServizioAV*> adatte;
    if (scelto) {
        for (const VoceServizioAV& voce : esterne) {
            if (voce.display == scelto) adatte.push_back(&voce);
        }
    }
    if (adatte.empty()) {
        for (const VoceServizioAV& voce : esterne) {
            if (!scelto || !voce.display) adatte.push_back(&voce);
        }
    }
    struct Candidato {
        std::shared_ptr<CanaleI2C> canale;
        std::optional<IdentitaDisplay> display;
    };
    std::vector<Candidato> candidati;
    for (const VoceServizioAV* voce : adatte) {
        if (auto canale = servizi.apri(*voce)) candidati.push_back({std::move(canale), voce->display});
    }
    const auto tieni = [&](const Candidato& candidato) {
        st.cached = candidato.canale;
        st.displayCached = candidato.display;
        st.sceltaCached = scelta;
        return st.cached;
    };
    if (candidati.empty()) return annotaFallimento(ErroreDDC::nessunMonitor, false);
    if (candidati.size() == 1) return tieni(candidati.front());
    // Several connections: the monitor is the one that answers.
    EsitoDDC<ValoreVCP> prova = ErroreDDC::nessunMonitor;
    for (int passata = 0; passata < 3; ++passata) {
        for (const Candidato& candidato : candidati) {
            prova = readOnce(*candidato.canale, codiceIngresso);
            if (prova) return tieni(candidato);
        }
    }
    return annotaFallimento(prova.errore(), rispostaDelMonitor(prova.errore()));
}

void dimentica() {
    stato().cached.reset();
}

EsitoDDC<ValoreVCP> get(std::uint8_t code, int tries) {
    std::lock_guard tenuto(lock());
    const EsitoDDC<std::shared_ptr<CanaleI2C>> servizio = monitor();
    if (!servizio) return servizio.errore();
    bool risponde = false;
    EsitoDDC<ValoreVCP> lettura = ErroreDDC::nessunaRisposta;
    for (int prova = 0; prova < std::max(tries, 1); ++prova) {
        lettura = readOnce(**servizio, code);
        // A value, or that it lacks the code: the monitor has spoken, and asking again would
        // give the same answer.
        if (lettura || lettura.errore() == ErroreDDC::nonSupportato) {
            annotaRisposta();
            return lettura;
        }
        // Its bound already waited out: the channel is sound, only not ours for now.
        if (lettura.errore() == ErroreDDC::usatoDaAltri) {
            return annotaFallimento(lettura.errore(), false);
        }
        risponde = risponde || rispostaDelMonitor(lettura.errore());
        attendi(pausaDopoErrore);
    }
    // A monitor that answered, even with nothing, is still there on this channel.
    if (!risponde) dimentica();
    return annotaFallimento(lettura.errore(), risponde);
}

EsitoDDC<Fatto> set(std::uint8_t code, int value, bool verify,
                    const std::function<bool()>& superato) {
    if (value < 0 || value > 0xFFFF) return ErroreDDC::fuoriIntervallo;
    auto eSuperato = [&] { return superato && superato(); };
    const Durata assestamento = lento(code) ? Durata{1200ms} : Durata{250ms};
    const int tentativi = lento(code) ? 2 : 3;

    ErroreDDC motivo = ErroreDDC::nonConfermato;
    for (int tentativo = 1; tentativo <= tentativi; ++tentativo) {
        {
            std::lock_guard tenuto(lock());
            const EsitoDDC<std::shared_ptr<CanaleI2C>> servizio = monitor();
            if (!servizio) return servizio.errore();
            if (!scriviValore(**servizio, code, value)) {
                return annotaFallimento(ErroreDDC::usatoDaAltri, false);
            }
        }
        if (!verify) return Fatto{};
        for (Durata atteso{0}; atteso < assestamento; atteso += fetta) {
            attendi(fetta);
            if (eSuperato()) return ErroreDDC::superato;
        }
        const EsitoDDC<ValoreVCP> letto = get(code, 3);
        if (letto && corrisponde(code, letto->cur, value)) return Fatto{};
        motivo = letto ? ErroreDDC::nonConfermato : letto.errore();
        if (eSuperato()) return ErroreDDC::superato;
    }
    return motivo;
}

namespace {

// A capability chunk carries a checksum after its text, like every DDC/CI reply: the XOR of
// the host address 0x50 and every byte up to it is zero. Checking it keeps a chunk damaged on
// the wire out of the capability string, which is cached for good once read. A length byte
// too large for the reply to hold a checksum is left to the length rule below.
bool sommaCapacitaValida(std::span<const std::uint8_t> risposta, std::size_t lunghezza) {
    const std::size_t posizioneSomma = std::max<std::size_t>(lunghezza, 3) + 2;
    if (posizioneSomma >= risposta.size()) return true;
    std::uint8_t somma = 0x50;
    for (std::size_t i = 0; i <= posizioneSomma; ++i) somma ^= risposta[i];
    return somma == 0;
}

// Why a capability reply cannot be the chunk at `alto`, `basso`; none when its start says it is.
std::optional<ErroreDDC> scartoCapacita(std::span<const std::uint8_t> risposta, std::uint8_t alto,
                                        std::uint8_t basso) {
    if (nullo(risposta)) return ErroreDDC::messaggioNullo;
    if (risposta[0] != 0x6E || risposta[2] != 0xE3) return ErroreDDC::rispostaNonValida;
    if (risposta[3] != alto || risposta[4] != basso) return ErroreDDC::codiceSbagliato;
    return std::nullopt;
}

}  // namespace

EsitoDDC<TestoCapacita> capabilities() {
    std::lock_guard tenuto(lock());
    const EsitoDDC<std::shared_ptr<CanaleI2C>> servizio = monitor();
    if (!servizio) return servizio.errore();
    CanaleI2C& canale = **servizio;

    std::vector<std::uint8_t> raccolti;
    int offset = 0;
    bool completa = false;
    for (int blocco = 0; blocco < massimoBlocchiCapacita && !completa; ++blocco) {
        const auto alto = static_cast<std::uint8_t>(offset >> 8);
        const auto basso = static_cast<std::uint8_t>(offset & 0xFF);
        // A chunk refused for its checksum. Corruption on the wire is random; a firmware that
        // computes the checksum wrongly sends the same bytes again, and those are its text.
        std::optional<std::array<std::uint8_t, lunghezzaRispostaCapacita>> scartato;
        bool letto = false;
        ErroreDDC motivo = ErroreDDC::nessunaRisposta;  // of the chunk's latest failed try
        for (int prova = 0; prova < tentativiBloccoCapacita && !letto && !completa; ++prova) {
            const std::array<std::uint8_t, 5> richiesta{
                0x83, 0xF3, alto, basso, static_cast<std::uint8_t>(alto ^ basso ^ 0x4F)};
            std::array<std::uint8_t, lunghezzaRispostaCapacita> risposta{};
            std::optional<ErroreDDC> scarto;
            {
                // Chunk by chunk, so that other programs get the bus between chunks.
                const Scambio scambio(canale);
                if (!scambio) return annotaFallimento(ErroreDDC::usatoDaAltri, false);
                const EsitoI2C chiesto = canale.scrivi(chip, indirizzoDati, richiesta);
                if (chiesto == EsitoI2C::fatto) attendi(attesaCapacita);
                if (chiesto != EsitoI2C::fatto) {
                    scarto = motivoDi(chiesto);
                } else if (const EsitoI2C ricevuto = canale.leggi(chip, indirizzoDati, risposta);
                           ricevuto != EsitoI2C::fatto) {
                    scarto = motivoDi(ricevuto);
                } else {
                    scarto = scartoCapacita(risposta, alto, basso);
                }
            }
            if (scarto) {
                motivo = *scarto;
                scartato.reset();
                attendi(pausaDopoErrore);
                continue;
            }
            const std::size_t lunghezza = risposta[1] & 0x7F;
            if (!sommaCapacitaValida(risposta, lunghezza) && scartato != risposta) {
                motivo = ErroreDDC::checksumErrato;
                scartato = risposta;
                attendi(pausaDopoErrore);
                continue;
            }
            if (lunghezza <= 3) {
                completa = true;
            } else if (lunghezza + 2 <= risposta.size()) {
                raccolti.insert(raccolti.end(), risposta.begin() + 5,
                                risposta.begin() + static_cast<std::ptrdiff_t>(lunghezza + 2));
                offset += static_cast<int>(lunghezza - 3);
                letto = true;
            } else {
                // A length the reply cannot hold is asked again at once.
                motivo = ErroreDDC::rispostaNonValida;
            }
        }
        if (!letto && !completa) {
            // As with any read that runs out of tries: the monitor may be another one now.
            dimentica();
            return annotaFallimento(motivo, rispostaDelMonitor(motivo));
        }
    }

    annotaRisposta();
    std::erase(raccolti, std::uint8_t{0});
    std::string testo = comeUtf8(raccolti);
    if (testo.find("vcp(") == std::string::npos) return ErroreDDC::capacitaSenzaVcp;
    return TestoCapacita{std::move(testo), stato().displayCached};
}

std::optional<int> monitorOrientation() {
    const EsitoDDC<ValoreVCP> letto = get(codiceSensore, 2);
    if (!letto || letto->cur < 1 || letto->cur > 4) return std::nullopt;
    return letto->cur;
}

}  // namespace DDC

}  // namespace velarco
