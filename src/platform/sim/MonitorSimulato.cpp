/*
 * Behaves like a monitor on a DDC/CI bus, with its inputs, modes, split screen, power and injected
 * faults. A write is checked as a frame, then either prepares a reply for a later read or
 * schedules an effect. No thread runs the effects: calls that depend on time first carry out those
 * already due, then look at the state. One mutex guards the state, and the observer is called
 * after it is released.
 */
#include "platform/sim/MonitorSimulato.h"

#include <algorithm>
#include <cstdio>

namespace velarco {

namespace {

// DDC/CI framing: the host writes to destination 0x6E, the monitor replies from 0x6E to the
// host's 0x50 (0x51 is the host's source address, which travels as the I2C data address).
constexpr std::uint8_t indirizzoMonitor = 0x6E;
// Not sent in the reply, but it is the starting value of the reply's checksum.
constexpr std::uint8_t indirizzoHostRisposte = 0x50;
// Set in the length byte; the other seven bits count the bytes that follow, without the checksum.
constexpr std::uint8_t flagLunghezza = 0x80;

constexpr std::uint8_t opLeggiVcp = 0x01;
constexpr std::uint8_t opRispostaVcp = 0x02;
constexpr std::uint8_t opImpostaVcp = 0x03;
constexpr std::uint8_t opSalva = 0x0C;
constexpr std::uint8_t opRispostaCapacita = 0xE3;
constexpr std::uint8_t opChiediCapacita = 0xF3;

// Most capability text one reply carries; with the opcode and the two offset bytes its length
// field reaches 35.
constexpr std::size_t testoPerPezzo = 32;

constexpr std::uint8_t vcpRipristino = 0x04;
constexpr std::uint8_t vcpIngresso = 0x60;
constexpr std::uint8_t vcpSensore = 0xAA;
constexpr std::uint8_t vcpOre = 0xC0;
constexpr std::uint8_t vcpModo = 0xE3;
constexpr std::uint8_t vcpLayoutDiviso = 0xF4;
constexpr std::uint8_t vcpSorgentiDiviso = 0xF5;
constexpr std::uint8_t vcpStatoDiviso = 0xF7;

// Split-screen codes, as the app writes and reads them. 0xF4 = 5 (side by side) starts it
// and 0 ends it; 0xF7 = 2 ends it; 0xF7 reads the model's value while it is on, 0 when off
// (only "1024 or more" means something to the app).
constexpr std::uint16_t layoutAffiancato = 5;
constexpr std::uint16_t layoutSingolo = 0;
constexpr std::uint16_t spegniDivisoF7 = 2;

// Run over a whole frame, checksum included, the result is 0 when the frame is intact.
std::uint8_t xorDi(std::span<const std::uint8_t> byte, std::uint8_t partenza) {
    for (std::uint8_t b : byte) partenza ^= b;
    return partenza;
}

// Writes the checksum byte of a monitor reply that ends at its last byte.
void chiudiRisposta(std::vector<std::uint8_t>& byte) {
    // The last byte must already be there as a placeholder: it is left out of the sum and then
    // overwritten.
    byte.back() = xorDi(std::span(byte).first(byte.size() - 1), indirizzoHostRisposte);
}

std::string nomeCodice(std::uint8_t codice) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "0x%02X", codice);
    return testo;
}

// The DDC/CI "null message": what a monitor sends when it has nothing (yet) to say.
const std::vector<std::uint8_t> messaggioNullo = {indirizzoMonitor, flagLunghezza, 0xBE};

}  // namespace

// The sensor and the shown input are taken from the table here because the factory reset that
// follows leaves them alone. An entry for 0x60 wins over the order of `ingressi`: the PA27JCV
// starts on 0x1A.
MonitorSimulato::MonitorSimulato(Orologio& orologio, ModelloMonitor modello)
    : orologio_(orologio), modello_(std::move(modello)), istante_(orologio.adesso()) {
    accesoDa_ = istante_;
    if (auto it = modello_.vcp.find(vcpSensore); it != modello_.vcp.end()) {
        orientamento_ = it->second.corrente;
    }
    if (auto it = modello_.vcp.find(vcpIngresso); it != modello_.vcp.end()) {
        ingresso_ = static_cast<std::uint8_t>(it->second.corrente);
    } else if (!modello_.ingressi.empty()) {
        ingresso_ = modello_.ingressi.front();
    }
    ripristinaFabbrica();
    caso_.seed(guasti_.seme);
}

// ---- Observers ----

class MonitorSimulato::Operazione {
  public:
    // Brackets a public call: takes the lock, remembers how the monitor looks, and on destruction
    // reports a difference. The member order matters, since the look must be read with the lock
    // already held.
    explicit Operazione(MonitorSimulato& monitor)
        : monitor_(monitor), blocco_(monitor.mutex_), prima_(monitor.aspetto()) {}
    ~Operazione() {
        std::function<void()> avvisa;
        // The observer is copied under the lock and called after unlocking, so it may call the
        // monitor again without deadlocking. It must not throw, as this is a destructor.
        if (monitor_.osservatore_ && !(monitor_.aspetto() == prima_)) avvisa = monitor_.osservatore_;
        blocco_.unlock();
        if (avvisa) avvisa();
    }
    Operazione(const Operazione&) = delete;
    Operazione& operator=(const Operazione&) = delete;

  private:
    MonitorSimulato& monitor_;
    std::unique_lock<std::mutex> blocco_;
    const Aspetto prima_;
};

// What the observer is told about: a change outside these fields, such as a brightness value,
// raises no notification.
MonitorSimulato::Aspetto MonitorSimulato::aspetto() const {
    std::bitset<256> computer;
    for (const std::uint8_t ingresso : computer_) computer.set(ingresso);
    return {acceso_, orientamento_, ingresso_, cercato_, diviso_, computer};
}

// Replaces the previous observer; an empty function turns notifications off.
void MonitorSimulato::osserva(std::function<void()> cambiato) {
    std::lock_guard blocco(mutex_);
    osservatore_ = std::move(cambiato);
}

// ---- Time ----

void MonitorSimulato::avanza() {
    // Runs the effects due by now, in time order. An action may schedule another effect that is
    // also due, so the front of the queue is examined afresh each time round.
    const Durata ora = orologio_.adesso();
    while (!effetti_.empty() && effetti_.front().quando <= ora) {
        // Taken out of the queue before it runs, because the action may itself insert or cancel
        // effects.
        Effetto effetto = std::move(effetti_.front());
        effetti_.erase(effetti_.begin());
        // Follow-up delays count from when the effect was due, not from this call. A split-screen
        // command at 0 ms takes effect at 40 ms and shows its pictures at 3040 ms, even if nobody
        // asks until 10 s.
        istante_ = effetto.quando;
        effetto.azione();
    }
    // The monitor's time never goes back.
    istante_ = std::max(istante_, ora);
}

// Keeps the queue sorted; upper_bound puts an effect after others due at the same instant, so
// equal delays preserve the order of the commands.
void MonitorSimulato::programma(Durata ritardo, Genere genere, std::function<void()> azione) {
    const Durata quando = istante_ + ritardo;
    auto dopo = std::upper_bound(effetti_.begin(), effetti_.end(), quando,
                                 [](Durata t, const Effetto& e) { return t < e.quando; });
    effetti_.insert(dopo, Effetto{quando, genere, std::move(azione)});
}

void MonitorSimulato::annulla(Genere genere) {
    std::erase_if(effetti_, [genere](const Effetto& e) { return e.genere == genere; });
}

// ---- Faults and the log ----

void MonitorSimulato::impostaGuasti(const Guasti& guasti) {
    std::lock_guard blocco(mutex_);
    guasti_ = guasti;
    // Reseeding makes the same faults and calls give the same sequence again.
    caso_.seed(guasti.seme);
}

bool MonitorSimulato::capita(double tasso) {
    // A fault that is switched off draws no number, so it does not shift the sequence for the
    // others.
    if (tasso <= 0) return false;
    // 53 random bits as a fraction in [0, 1): the same on every platform, unlike the
    // standard distributions.
    const double estratto = static_cast<double>(caso_() >> 11) * 0x1.0p-53;
    return estratto < tasso;
}

// Stamps entries with the monitor's time, so callers run avanza first.
void MonitorSimulato::registra(bool scrittura, std::vector<std::uint8_t> byte, std::string esito,
                               std::string oggetto) {
    registro_.aggiungi(
        {istante_, scrittura, std::move(byte), std::move(esito), std::move(oggetto)});
}

// Returns a copy taken under the lock, which later traffic does not alter.
RegistroBus MonitorSimulato::registro() {
    std::lock_guard blocco(mutex_);
    return registro_;
}

void MonitorSimulato::svuotaRegistro() {
    std::lock_guard blocco(mutex_);
    registro_.svuota();
}

void MonitorSimulato::impostaCapienzaRegistro(std::optional<std::size_t> capienza) {
    std::lock_guard blocco(mutex_);
    registro_.impostaCapienza(capienza);
}

// ---- The bus ----

bool MonitorSimulato::mostra(std::uint8_t ingressoCavo) const {
    // In split screen both sources count as shown: 0xF5 at 0x1A11 shows inputs 0x1A and 0x11.
    // Otherwise an input being searched for takes the place of the one shown before.
    if (diviso_) {
        const std::uint16_t sorgenti = sorgentiDiviso();
        return ingressoCavo == sorgenti >> 8 || ingressoCavo == (sorgenti & 0xFF);
    }
    return ingressoCavo == cercato_.value_or(ingresso_);
}

// Gives the reason an access is not acknowledged, empty when it is. The random refusal is tested
// last, so accesses refused for another reason use up no number for it.
std::string MonitorSimulato::rifiuto(std::uint8_t ingressoCavo, std::uint8_t chip) {
    if (!acceso_) return "spento";
    if (chip != chipDdc) return "chip assente";
    if (!modello_.rispondeSuAltroIngresso && !mostra(ingressoCavo)) return "altro ingresso";
    if (capita(guasti_.nak)) return "guasto: nak";
    return {};
}

// The result says whether the bus acknowledged the bytes, not whether the command was good: a
// malformed or ignored frame still returns true, and its fate shows in the log.
bool MonitorSimulato::scrivi(std::uint8_t ingressoCavo, std::uint8_t chip,
                             std::uint8_t indirizzoDati, std::span<const std::uint8_t> dati) {
    Operazione operazione(*this);
    avanza();
    std::vector<std::uint8_t> byte(dati.begin(), dati.end());
    std::string oggetto;
    // The log label is read before any check, so refused and malformed frames carry one as well.
    if (dati.size() >= 3 && (dati[1] == opLeggiVcp || dati[1] == opImpostaVcp)) {
        oggetto = nomeCodice(dati[2]);
    } else if (dati.size() >= 2 && dati[1] == opChiediCapacita) {
        oggetto = "capacita";
    }

    if (std::string motivo = rifiuto(ingressoCavo, chip); !motivo.empty()) {
        registra(true, std::move(byte), std::move(motivo), std::move(oggetto));
        return false;
    }
    // A new message from the host discards whatever reply was waiting to be read.
    risposta_.reset();
    std::string esito;
    if (capita(guasti_.scritturaIgnorata)) {
        esito = "guasto: scrittura ignorata";
    } else if (dati.size() < 3 || (dati[0] & flagLunghezza) == 0 ||
               dati.size() != static_cast<std::size_t>(dati[0] & 0x7F) + 2) {
        // The frame is length, payload, checksum, hence the payload length plus 2. Reading 0x10 is
        // 82 01 10 AC: length 2, four bytes in all.
        esito = "frame non valido";
    } else if (xorDi(dati, indirizzoMonitor ^ indirizzoDati) != 0) {
        // The two addresses are part of the sum though not of the data: 0x6E ^ 0x51 ^ 0x82 ^ 0x01
        // ^ 0x10 gives 0xAC, so adding the checksum brings it to 0.
        esito = "checksum errato";
    } else {
        // Strips the length and the checksum; the size check above leaves at least the opcode.
        esito = ricevi(dati.subspan(1, dati.size() - 2));
    }
    registra(true, std::move(byte), std::move(esito), std::move(oggetto));
    return true;
}

// A read carries no message of its own, so the data address plays no part in it.
bool MonitorSimulato::leggi(std::uint8_t ingressoCavo, std::uint8_t chip, std::uint8_t,
                            std::span<std::uint8_t> dati) {
    Operazione operazione(*this);
    avanza();
    const std::string oggetto = risposta_ ? risposta_->oggetto : std::string();
    if (std::string motivo = rifiuto(ingressoCavo, chip); !motivo.empty()) {
        registra(false, {}, std::move(motivo), oggetto);
        return false;
    }

    // Sent unless a reply is ready and no delay fault strikes. A delivered reply is not discarded,
    // so it can be read again until the next accepted write.
    std::vector<std::uint8_t> inviati = messaggioNullo;
    std::string esito;
    bool consegnata = false;
    if (!risposta_) {
        esito = "nessuna risposta";
    } else if (istante_ < risposta_->pronta) {
        esito = "non pronta";
    } else if (capita(guasti_.rispostaInRitardo)) {
        esito = "guasto: in ritardo";
    } else {
        inviati = risposta_->byte;
        esito = risposta_->esito;
        consegnata = true;
        if (capita(guasti_.codiceSbagliato)) {
            // Byte 4 is the echoed code of a VCP reply and the low offset byte of a
            // capability reply; the checksum follows the altered byte.
            inviati[4] ^= static_cast<std::uint8_t>(1 + caso_() % 255);
            chiudiRisposta(inviati);
            esito = "guasto: codice sbagliato";
        }
    }
    // Past its message the monitor clocks out zeros.
    inviati.resize(dati.size(), 0x00);
    // Comes after the checksum and the padding, so the altered byte may be any the host receives,
    // padding included. The mask is between 1 and 255, so the byte always changes.
    if (consegnata && !inviati.empty() && capita(guasti_.byteCorrotto)) {
        inviati[caso_() % inviati.size()] ^= static_cast<std::uint8_t>(1 + caso_() % 255);
        esito = "guasto: byte corrotto";
    }
    // The resize has made both sides equally long, which also cuts a reply longer than the host's
    // buffer.
    std::copy(inviati.begin(), inviati.end(), dati.begin());
    registra(false, std::move(inviati), std::move(esito), oggetto);
    return true;
}

// `messaggio`: the opcode and its arguments, already checked for length and checksum.
std::string MonitorSimulato::ricevi(std::span<const std::uint8_t> messaggio) {
    // The string returned here is logged with the write, while the outcome passed to rispondi is
    // logged when the reply is read.
    const std::uint8_t op = messaggio[0];
    if (op == opLeggiVcp && messaggio.size() == 2) {
        const std::uint8_t codice = messaggio[1];
        auto voce = modello_.vcp.find(codice);
        const bool supportato = voce != modello_.vcp.end();
        if (!supportato && modello_.nulloPerCodiciAssenti) {
            rispondi(messaggioNullo, nomeCodice(codice), "non supportato: messaggio nullo");
            return "ok";
        }
        const std::uint16_t massimo = supportato ? voce->second.massimo : 0;
        // `letto` may be called for codes in the table only; an unsupported code gets zeros and
        // result code 1.
        const std::uint16_t corrente = supportato ? letto(codice) : 0;
        const std::uint8_t tipo = supportato ? static_cast<std::uint8_t>(voce->second.tipo) : 0;
        std::vector<std::uint8_t> byte = {indirizzoMonitor,
                                          flagLunghezza | 8,
                                          opRispostaVcp,
                                          static_cast<std::uint8_t>(supportato ? 0x00 : 0x01),
                                          codice,
                                          tipo,
                                          static_cast<std::uint8_t>(massimo >> 8),
                                          static_cast<std::uint8_t>(massimo & 0xFF),
                                          static_cast<std::uint8_t>(corrente >> 8),
                                          static_cast<std::uint8_t>(corrente & 0xFF),
                                          0};
        chiudiRisposta(byte);
        rispondi(std::move(byte), nomeCodice(codice), supportato ? "ok" : "non supportato");
        return "ok";
    }
    if (op == opImpostaVcp && messaggio.size() == 4) {
        return riceviImpostazione(messaggio[1],
                                  static_cast<std::uint16_t>(messaggio[2] << 8 | messaggio[3]));
    }
    if (op == opChiediCapacita && messaggio.size() == 3) {
        const std::size_t offset = static_cast<std::size_t>(messaggio[1] << 8 | messaggio[2]);
        if (!modello_.rispondeCapacita) {
            rispondi(messaggioNullo, "capacita", "capacita non servite: messaggio nullo");
            return "ok";
        }
        const std::string& testo = modello_.capacita;
        // An offset at or past the end gives an empty chunk, which marks the end of the text. For
        // 70 characters, offsets 0, 32 and 64 carry 32, 32 and 6, and offset 70 carries none.
        const std::size_t n =
            offset < testo.size() ? std::min(testoPerPezzo, testo.size() - offset) : 0;
        std::vector<std::uint8_t> byte = {indirizzoMonitor,
                                          static_cast<std::uint8_t>(flagLunghezza | (3 + n)),
                                          opRispostaCapacita, messaggio[1], messaggio[2]};
        const auto pezzo =
            testo.begin() + static_cast<std::ptrdiff_t>(std::min(offset, testo.size()));
        byte.insert(byte.end(), pezzo, pezzo + static_cast<std::ptrdiff_t>(n));
        byte.push_back(0);
        chiudiRisposta(byte);
        if (modello_.pezzoConSommaErrata == offset) {
            // The firmware's own mistake: the same wrong checksum on every read of the chunk.
            byte.back() ^= 0x5A;
            rispondi(std::move(byte), "capacita", "checksum errato del firmware");
            return "ok";
        }
        rispondi(std::move(byte), "capacita", "ok");
        return "ok";
    }
    if (op == opSalva && messaggio.size() == 1) return "ok";  // values persist anyway
    return "comando sconosciuto";
}

// Replaces any earlier reply; a read before the reply delay has passed gets the null message
// instead.
void MonitorSimulato::rispondi(std::vector<std::uint8_t> byte, std::string oggetto,
                               std::string esito) {
    risposta_ = Risposta{std::move(byte), istante_ + modello_.ritardi.risposta, std::move(oggetto),
                         std::move(esito)};
}

// A Set VCP is checked on arrival, as firmware parses it, and takes effect after its delay.
std::string MonitorSimulato::riceviImpostazione(std::uint8_t codice, std::uint16_t valore) {
    // The host is not told of a refusal: the reason goes to the log and a later read shows the old
    // value.
    auto it = modello_.vcp.find(codice);
    if (it == modello_.vcp.end()) return "non supportato";
    const ModelloMonitor::VoceVcp& voce = it->second;
    if (voce.solaLettura) return "sola lettura";
    if (valore > voce.massimo) return "fuori intervallo";
    // Declared values of high-byte codes are high bytes, so 0x0500 written to 0xE3 is looked up as
    // 0x05.
    const std::uint16_t scelta = voce.sceltaNelByteAlto ? valore >> 8 : valore;
    if (modello_.ignoraValoriNonDichiarati && !voce.valori.empty() &&
        std::find(voce.valori.begin(), voce.valori.end(), scelta) == voce.valori.end()) {
        return "valore non dichiarato";
    }
    // Judged by the mode in force on arrival: while a mode change is still pending, the old mode's
    // locks apply.
    if (const ModelloMonitor::Modo* modo = modoAttivo();
        modo && modello_.governati.contains(codice) && !modo->regolabili.contains(codice)) {
        return "bloccato dal modo";
    }
    if (codice == vcpIngresso && std::find(modello_.ingressi.begin(), modello_.ingressi.end(),
                                           valore) == modello_.ingressi.end()) {
        return "ingresso inesistente";
    }
    if (codice == vcpModo && !modello_.modi.empty() && !modello_.modo(valore >> 8)) {
        return "modo inesistente";
    }
    // Nothing is changed yet, so a read before the delay is over returns the previous value.
    programma(ritardoDi(codice), Genere::valore,
              [this, codice, valore] { applica(codice, valore); });
    return "ok";
}

// ---- Controls ----

Durata MonitorSimulato::ritardoDi(std::uint8_t codice) const {
    // Tested first, so the reset keeps its own delay even if a model lists its code among the slow
    // ones.
    if (codice == vcpRipristino) return modello_.ritardi.ripristino;
    return modello_.codiciLenti.contains(codice) ? modello_.ritardi.scritturaLenta
                                                 : modello_.ritardi.scrittura;
}

// The code must be in the model's table, since `at` throws for a missing one. The cases answer
// from the live hardware state instead of the stored values.
std::uint16_t MonitorSimulato::letto(std::uint8_t codice) const {
    switch (codice) {
        case vcpIngresso:
            return ingresso_;
        case vcpSensore:
            return static_cast<std::uint16_t>(orientamento_);
        case vcpOre:
            // The stored hours are the starting count and stay fixed; time powered on is added in
            // whole hours. From 1234, two and a half hours give 1236, and the count stops at
            // 0xFFFF.
            return static_cast<std::uint16_t>(std::min<std::int64_t>(
                0xFFFF, valori_.at(vcpOre) +
                            std::chrono::duration_cast<std::chrono::hours>(uso()).count()));
        case vcpLayoutDiviso:
            return diviso_ ? layoutAffiancato : layoutSingolo;
        case vcpStatoDiviso:
            return diviso_ ? modello_.statoDivisoAcceso : 0;
        default:
            break;
    }
    std::uint16_t valore = valori_.at(codice);
    if (auto basso = modello_.vcp.at(codice).bassoLetto) {
        valore = static_cast<std::uint16_t>((valore & 0xFF00) | *basso);
    }
    return valore;
}

// Null when the model has no 0xE3 or the stored code matches none of its modes; callers then apply
// no locks.
const ModelloMonitor::Modo* MonitorSimulato::modoAttivo() const {
    auto it = valori_.find(vcpModo);
    return it == valori_.end() ? nullptr : modello_.modo(it->second >> 8);
}

// Cases that return keep their state elsewhere or store nothing; those that break fall through to
// storing the value.
void MonitorSimulato::applica(std::uint8_t codice, std::uint16_t valore) {
    switch (codice) {
        case vcpRipristino:
            if (valore != 0) ripristinaFabbrica();
            return;
        case vcpIngresso:
            cercaIngresso(static_cast<std::uint8_t>(valore));
            return;
        case vcpModo:
            // Must run before the new value is stored, because it finds the mode being left
            // through the old one.
            cambiaModo(static_cast<std::uint8_t>(valore >> 8));
            break;
        case vcpLayoutDiviso:
            if (valore == layoutAffiancato && !diviso_) {
                // The write delay has already passed; this is the further wait until both pictures
                // show.
                programma(modello_.ritardi.accensioneDiviso, Genere::diviso,
                          [this] { accendiDiviso(); });
            } else if (valore == layoutSingolo) {
                spegniDiviso();
            }
            return;
        case vcpStatoDiviso:
            if (valore == spegniDivisoF7) spegniDiviso();
            return;
        default:
            break;
    }
    valori_[codice] = valore;
}

// Each mode keeps its own values of the governed controls: leaving a mode stores them,
// entering one brings back its own.
void MonitorSimulato::cambiaModo(std::uint8_t codice) {
    const ModelloMonitor::Modo* vecchio = modoAttivo();
    // Choosing the current mode again must not reload its remembered values over the ones in use.
    if (!modello_.modo(codice) || (vecchio && vecchio->codice == codice)) return;
    if (vecchio) {
        for (std::uint8_t c : modello_.governati) memoriaModi_[vecchio->codice][c] = valori_[c];
    }
    for (const auto& [c, v] : memoriaModi_[codice]) valori_[c] = v;
}

// Every adjustable value back to the factory's, each mode's too. The input shown, split
// screen, the sensor and the usage hours follow the hardware, not the settings.
void MonitorSimulato::ripristinaFabbrica() {
    for (const auto& [codice, voce] : modello_.vcp) {
        // The usage hours are filled in the first time, from the constructor, and survive later
        // resets.
        if (codice != vcpOre || !valori_.contains(vcpOre)) valori_[codice] = voce.corrente;
    }
    memoriaModi_.clear();
    for (const ModelloMonitor::Modo& modo : modello_.modi) {
        auto& memoria = memoriaModi_[modo.codice];
        for (std::uint8_t c : modello_.governati) {
            auto preset = modo.preset.find(c);
            // Relies on the loop above having put factory values in `valori_`, which serve where
            // the mode has no preset.
            memoria[c] = preset != modo.preset.end() ? preset->second : valori_[c];
        }
    }
    // The reset also restores 0xE3, so the mode in question is the factory one; its presets
    // override the table's values.
    if (const ModelloMonitor::Modo* modo = modoAttivo()) {
        for (const auto& [c, v] : memoriaModi_[modo->codice]) valori_[c] = v;
    }
}

// ---- Inputs ----

// A monitor told to show an input looks for a signal there: with a computer on it locks on
// after a moment; without, it gives up and goes back. Until it locks, VCP 0x60 still reports
// the input shown before, which is how a host tells a live input from a dead one.
void MonitorSimulato::cercaIngresso(std::uint8_t ingresso) {
    // A new choice supersedes a pending search, a pending loss of signal and a split screen about
    // to start.
    annulla(Genere::ingresso);
    annulla(Genere::diviso);
    const bool eraDiviso = diviso_;
    diviso_ = false;
    // Choosing the input already shown just ends the search, but coming out of split screen it
    // still has to lock on.
    if (ingresso == ingresso_ && !eraDiviso) {
        cercato_.reset();
        return;
    }
    cercato_ = ingresso;
    const bool vivo = computer_.contains(ingresso);
    // The presence of a computer sets the wait here; the outcome is decided again when the wait
    // ends, as computers may come or go meanwhile.
    programma(vivo ? modello_.ritardi.aggancioIngresso : modello_.ritardi.ricadutaIngresso,
              Genere::ingresso, [this] { concludiRicerca(); });
}

void MonitorSimulato::concludiRicerca() {
    // Always set when this runs: wherever `cercato_` is cleared early, the pending effect is
    // cancelled too.
    const std::uint8_t cercato = *cercato_;
    cercato_.reset();
    // If the sought input is dead, the previous one stays when live; failing that the first other
    // live input is taken, and with none the old one remains.
    if (computer_.contains(cercato)) {
        ingresso_ = cercato;
    } else if (!computer_.contains(ingresso_)) {
        ingresso_ = primoVivo(cercato).value_or(ingresso_);
    }
}

// The computer on the shown input went away: after a moment without signal the monitor
// moves to another live input, if there is one.
void MonitorSimulato::perdeSegnale() {
    // Checked again after the wait: the computer may be back, or a search or split screen may have
    // taken over.
    if (cercato_ || diviso_ || computer_.contains(ingresso_)) return;
    ingresso_ = primoVivo(ingresso_).value_or(ingresso_);
}

// Goes by the model's own order of inputs, so the first one listed wins.
std::optional<std::uint8_t> MonitorSimulato::primoVivo(std::uint8_t escluso) const {
    for (std::uint8_t i : modello_.ingressi) {
        if (i != escluso && computer_.contains(i)) return i;
    }
    return std::nullopt;
}

// 0 when the model has no 0xF5; the two halves are then equal and split screen cannot start.
std::uint16_t MonitorSimulato::sorgentiDiviso() const {
    auto it = valori_.find(vcpSorgentiDiviso);
    return it == valori_.end() ? 0 : it->second;
}

void MonitorSimulato::accendiDiviso() {
    const std::uint16_t sorgenti = sorgentiDiviso();
    const auto principale = static_cast<std::uint8_t>(sorgenti >> 8);
    const auto secondo = static_cast<std::uint8_t>(sorgenti & 0xFF);
    // Needs two different live inputs; otherwise the command comes to nothing and 0xF7 goes on
    // reading 0.
    if (principale == secondo || !computer_.contains(principale) || !computer_.contains(secondo)) {
        return;
    }
    annulla(Genere::ingresso);
    cercato_.reset();
    diviso_ = true;
    // The high byte names the main picture, which is also the input left showing when split screen
    // ends.
    ingresso_ = principale;
}

void MonitorSimulato::spegniDiviso() {
    // Also stops a split screen that was commanded but has not appeared yet.
    annulla(Genere::diviso);
    diviso_ = false;
}

// ---- Hands on the hardware ----

void MonitorSimulato::premiTastoIngresso(std::uint8_t ingresso) {
    // A key acts at once, without the write delay or the checks a Set VCP goes through.
    Operazione operazione(*this);
    avanza();
    if (acceso_) cercaIngresso(ingresso);
}

void MonitorSimulato::premiTastoModo(std::uint8_t codice) {
    Operazione operazione(*this);
    avanza();
    if (acceso_ && modello_.modo(codice)) {
        // The mode code goes in the high byte, so mode 0x08 is stored as 0x08FF.
        applica(vcpModo, static_cast<std::uint16_t>(codice << 8 | 0xFF));
    }
}

void MonitorSimulato::impostaComputer(std::uint8_t ingresso, bool acceso) {
    Operazione operazione(*this);
    avanza();
    if (acceso) {
        computer_.insert(ingresso);
        return;
    }
    computer_.erase(ingresso);
    // Losing the shown input starts the wait for another. During a search or split screen nothing
    // is scheduled here, and concludiRicerca looks at the live inputs itself.
    if (acceso_ && ingresso == ingresso_ && !diviso_ && !cercato_) {
        programma(modello_.ritardi.ricadutaIngresso, Genere::ingresso, [this] { perdeSegnale(); });
    }
}

void MonitorSimulato::giraSupporto(int orientamento) {
    Operazione operazione(*this);
    avanza();
    // Takes effect even with the monitor off, and 0xAA reads it from then on.
    orientamento_ = orientamento;
}

void MonitorSimulato::impostaAlimentazione(bool acceso) {
    Operazione operazione(*this);
    avanza();
    // Setting the same state twice must not restart the usage count or drop pending effects.
    if (acceso == acceso_) return;
    acceso_ = acceso;
    if (acceso) {
        accesoDa_ = istante_;
        // Waking up without a signal on its input, it looks for another live one.
        if (!diviso_ && !computer_.contains(ingresso_)) {
            programma(modello_.ritardi.ricadutaIngresso, Genere::ingresso,
                      [this] { perdeSegnale(); });
        }
        return;
    }
    // Banks the powered-on time before the start mark is replaced at the next switch-on.
    usoPrecedente_ += istante_ - accesoDa_;
    // Commands not yet in effect are lost with the power, while stored values, the shown input and
    // split screen are kept.
    effetti_.clear();
    risposta_.reset();
    cercato_.reset();
}

Durata MonitorSimulato::uso() const {
    return usoPrecedente_ + (acceso_ ? istante_ - accesoDa_ : Durata{0});
}

// ---- Observation ----

std::optional<std::uint16_t> MonitorSimulato::valore(std::uint8_t codice) {
    Operazione operazione(*this);
    avanza();
    // Guards `letto`, which needs a known code. This view bypasses the bus, so it works with the
    // monitor off, draws no faults and logs nothing.
    if (!modello_.vcp.contains(codice)) return std::nullopt;
    return letto(codice);
}

std::uint8_t MonitorSimulato::ingresso() {
    Operazione operazione(*this);
    avanza();
    return ingresso_;
}

std::optional<std::uint8_t> MonitorSimulato::ingressoCercato() {
    Operazione operazione(*this);
    avanza();
    return cercato_;
}

bool MonitorSimulato::divisoAcceso() {
    Operazione operazione(*this);
    avanza();
    return diviso_;
}

bool MonitorSimulato::acceso() {
    // A plain lock is enough here and in the two functions below: no scheduled effect changes the
    // power, the computers or the orientation, so there is no need to advance time.
    std::lock_guard blocco(mutex_);
    return acceso_;
}

bool MonitorSimulato::computerAcceso(std::uint8_t ingresso) {
    std::lock_guard blocco(mutex_);
    return computer_.contains(ingresso);
}

int MonitorSimulato::orientamento() {
    std::lock_guard blocco(mutex_);
    return orientamento_;
}

}  // namespace velarco
