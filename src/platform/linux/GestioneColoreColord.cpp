/*
 * Gives a display its colour profile through colord, or takes ours away again. A request equal to
 * the last successful one returns at once; otherwise the output is looked up and an Assegnazione
 * finds or makes the device, imports the profile, makes it the default and reads the result back.
 * Its steps must run in that order, since each needs the object path the one before obtained. A
 * step that fails leaves its reason in `problema`, which the caller stores for later queries. One
 * mutex, held for the whole assignment, guards the remembered request, problem and title.
 */
#include "platform/linux/GestioneColoreColord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "base/File.h"
#include "base/Fnv.h"
#include "base/Md5.h"

namespace velarco {

namespace {

namespace fs = std::filesystem;

constexpr const char* nomeGestore = "colord";
// Ties creation to recognition: idProfilo puts it first in each id, and importa and nostro know
// our profiles by it. With another prefix, those colord already holds would no longer be
// recognised by their id.
constexpr const char* prefissoProfili = "velarco-";
// The device metadata display helpers give an output's name and its EDID's MD5.
constexpr const char* chiaveUscita = "XRANDR_name";
constexpr const char* chiaveEdid = "OutputEdidMd5";

using Errore = ChiamateColord::Errore;

// colord is not there to answer: no owner of its name, or no bus at all.
bool assente(const Errore& e) {
    return e.nome == "org.freedesktop.DBus.Error.ServiceUnknown" ||
           e.nome == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
           e.nome == "org.freedesktop.DBus.Error.Disconnected" ||
           e.nome == ChiamateColord::senzaBus;
}

// An absent colord outranks the kind the caller proposes, whichever call noticed it. Otherwise the
// detail is the error's message, or its name when the message is empty, so that it says something.
ProblemaColore problemaDi(const Errore& e, ProblemaColore::Tipo altrimenti) {
    if (assente(e)) return {ProblemaColore::Tipo::nonInEsecuzione, nomeGestore, {}};
    return {altrimenti, nomeGestore, e.messaggio.empty() ? e.nome : e.messaggio};
}

// Without a name, the product code as four hexadecimal digits: 0xA1F gives "0x0A1F". The mask
// keeps it to six characters, which fit the buffer with their terminator.
std::string modello(const Edid& edid) {
    if (edid.nome) return *edid.nome;
    char codice[8];
    std::snprintf(codice, sizeof codice, "0x%04X", edid.identita.prodotto & 0xFFFF);
    return codice;
}

// A serial of 0 counts as no serial and gives an empty text, which idDispositivo leaves out.
std::string seriale(const Edid& edid) {
    return edid.identita.seriale != 0 ? std::to_string(edid.identita.seriale) : std::string();
}

// Owns a file opened for reading until the end of the scope. errno is saved at once, because later
// calls may overwrite it before the message is made.
class Descrittore {
  public:
    explicit Descrittore(const fs::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), errore_(fd_ < 0 ? errno : 0) {}
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int fd() const { return fd_; }
    int errore() const { return errore_; }

  private:
    // Must stay declared before `errore_`, whose initialiser reads it: members are initialised in
    // the order of their declaration.
    int fd_;
    int errore_;
};

}  // namespace

// One assignment's calls; the first failure is kept in `problema` and ends it.
struct GestioneColoreColord::Assegnazione {
    // Both references are borrowed from the GestioneColoreColord that runs the assignment, so this
    // object must not outlive that call.
    ChiamateColord& c;
    const fs::path& cartella;
    std::optional<ProblemaColore> problema{};

    // Hands on the answer's value and, for a failure, records the problem as `tipo` unless
    // problemaDi finds colord absent.
    template <class T>
    std::optional<T> esito(ChiamateColord::Risposta<T> r, ProblemaColore::Tipo tipo) {
        if (!r) problema = problemaDi(r.errore, tipo);
        return std::move(r.valore);
    }
    // Not found is an answer here, not a failure: none without a problem.
    std::optional<std::string> cercato(ChiamateColord::Risposta<std::string> r,
                                       ProblemaColore::Tipo tipo) {
        if (!r && r.errore.nome == ChiamateColord::nonTrovato) return std::nullopt;
        return esito(std::move(r), tipo);
    }

    // After each lookup there are three cases: found, failed, or neither, and only the last goes
    // on to the next key. A device is therefore created only when no search failed, so a passing
    // error cannot lead to a second device for the same display.
    std::optional<std::string> dispositivo(const UscitaDisplay& uscita) {
        using T = ProblemaColore::Tipo;
        std::optional<std::string> d;
        for (const std::string& nome : uscita.nomi) {
            d = cercato(c.trovaDispositivoPerProprieta(chiaveUscita, nome), T::risposta);
            if (d || problema) return d;
        }
        // Display helpers also key the device by the EDID's MD5, the same display's anywhere.
        const std::string md5 = md5Esadecimale(uscita.edid);
        d = cercato(c.trovaDispositivoPerProprieta(chiaveEdid, md5), T::risposta);
        if (d || problema) return d;
        const std::string id = idDispositivo(uscita.datiEdid);
        d = cercato(c.trovaDispositivoPerId(id), T::risposta);
        if (d || problema) return d;
        // The MD5 stored here is the one searched for above, so a later assignment can find this
        // device by it even on another output.
        const ChiamateColord::Proprieta proprieta{
            {"Kind", "display"},
            {"Mode", "physical"},
            {"Colorspace", "rgb"},
            {"Vendor", lettereProduttore(uscita.datiEdid.identita.produttore)},
            {"Model", modello(uscita.datiEdid)},
            {"Serial", seriale(uscita.datiEdid)},
            {chiaveUscita, uscita.nome},
            {chiaveEdid, md5},
        };
        return esito(c.creaDispositivo(id, proprieta), T::displaySconosciuto);
    }

    std::optional<std::string> importa(const fs::path& file) {
        using T = ProblemaColore::Tipo;
        // Opened before anything else and kept open to the end of the function, because
        // creaProfilo passes colord the descriptor as well as the file's name.
        const Descrittore aperto(file);
        const std::optional<std::string> byte = aperto.fd() < 0 ? std::nullopt : leggiFile(file);
        if (!byte) {
            // When the file opened but could not be read there is no saved errno, so the message
            // uses the text of EIO.
            problema = {T::profiloRifiutato, nomeGestore,
                        file.filename().string() + ": " +
                            std::strerror(aperto.fd() < 0 ? aperto.errore() : EIO)};
            return std::nullopt;
        }
        // Ours, made earlier from this very file as it is now.
        const std::string id = idProfilo(file, *byte);
        std::optional<std::string> p = cercato(c.trovaProfiloPerId(id), T::risposta);
        if (p || problema) return p;
        // Known to colord by its name through someone else (a session's profile store follows
        // the file); one of ours under that name holds what the file held before.
        p = cercato(c.trovaProfiloPerFile(file.string()), T::risposta);
        if (problema) return std::nullopt;
        if (p) {
            const std::optional<ChiamateColord::Profilo> noto = esito(c.profilo(*p), T::risposta);
            if (!noto) return std::nullopt;
            // A profile without an id cannot be told to be ours and is used as it is, like one
            // with a foreign id.
            if (!noto->id || !noto->id->starts_with(prefissoProfili)) return p;
        }
        return esito(c.creaProfilo(id, aperto.fd(), {{"Filename", file.string()}}),
                     T::profiloRifiutato);
    }

    bool aggiungiPredefinito(const std::string& dispositivo, const std::string& profilo) {
        using T = ProblemaColore::Tipo;
        // In the test below esito comes last, so it sees only real failures: an answer of already
        // added records no problem and goes on to the default.
        ChiamateColord::Risposta<ChiamateColord::Fatto> aggiunto =
            c.aggiungiProfilo(dispositivo, profilo);
        // colord adds by itself a profile it remembers for the device.
        if (!aggiunto && aggiunto.errore.nome != ChiamateColord::giaAggiunto &&
            !esito(std::move(aggiunto), T::profiloRifiutato)) {
            return false;
        }
        return esito(c.rendiPredefinito(dispositivo, profilo), T::profiloRifiutato).has_value();
    }

    // The folder counts as well as the id, since importa may have accepted someone else's profile
    // of one of our files. Paths are compared as written and one level deep: with the folder
    // "/a/p", "/a/p/x.icc" is ours and "/a/p/q/x.icc" is not.
    bool nostro(const ChiamateColord::Profilo& p) const {
        if (p.id && p.id->starts_with(prefissoProfili)) return true;
        return p.file && fs::path(*p.file).parent_path() == cartella;
    }

    // Profiles of other origin stay on the device. The first failure ends the loop, and what was
    // removed before it stays removed.
    bool rimuoviNostri(const std::string& dispositivo) {
        using T = ProblemaColore::Tipo;
        const std::optional<std::vector<std::string>> profili =
            esito(c.profiliDispositivo(dispositivo), T::risposta);
        if (!profili) return false;
        for (const std::string& percorso : *profili) {
            const std::optional<ChiamateColord::Profilo> p =
                esito(c.profilo(percorso), T::risposta);
            if (!p) return false;
            if (nostro(*p) && !esito(c.rimuoviProfilo(dispositivo, percorso), T::risposta))
                return false;
        }
        return true;
    }

    // The device's default as colord now has it: present and `atteso` when one is expected.
    // Its title, or none for a device left without profiles; the outer optional is empty on
    // failure.
    std::optional<std::optional<std::string>> rileggi(const std::string& dispositivo,
                                                      const std::optional<std::string>& atteso) {
        using T = ProblemaColore::Tipo;
        const std::optional<std::vector<std::string>> profili =
            esito(c.profiliDispositivo(dispositivo), T::risposta);
        if (!profili) return std::nullopt;
        // The first profile of the list is taken as the default. With "p1" expected, a list of
        // "p2", "p1" fails although "p1" is there.
        if (profili->empty() || (atteso && profili->front() != *atteso)) {
            // A success without a title: the outer optional is filled and the inner one empty,
            // whereas the failures return an empty outer one.
            if (!atteso) return std::optional<std::string>();
            problema = {T::risposta, nomeGestore, "the device's default is not our profile"};
            return std::nullopt;
        }
        const std::optional<ChiamateColord::Profilo> p =
            esito(c.profilo(profili->front()), T::risposta);
        if (!p) return std::nullopt;
        if (!p->titolo) {
            problema = {T::risposta, nomeGestore, "the default profile has no title"};
            return std::nullopt;
        }
        return p->titolo;
    }
};

GestioneColoreColord::GestioneColoreColord(std::unique_ptr<ChiamateColord> chiamate,
                                           TrovaUscita trovaUscita, fs::path cartellaProfili)
    : chiamate_(std::move(chiamate)),
      trovaUscita_(std::move(trovaUscita)),
      cartellaProfili_(std::move(cartellaProfili)) {}

// Empty parts are skipped along with their dash: letters "ABC", name "Panel" and serial 42 give
// "xrandr-ABC-Panel-42", and serial 0 gives "xrandr-ABC-Panel".
std::string GestioneColoreColord::idDispositivo(const Edid& edid) {
    std::string id = "xrandr";
    for (const std::string& parte :
         {lettereProduttore(edid.identita.produttore), modello(edid), seriale(edid)}) {
        if (!parte.empty()) id += "-" + parte;
    }
    return id;
}

std::string GestioneColoreColord::idProfilo(const fs::path& file, std::string_view byte) {
    std::string chiave = file.string();
    // A path cannot contain a zero byte, so it marks where the path ends: "/a" with bytes "bc" and
    // "/ab" with bytes "c" hash different texts.
    chiave += '\0';
    chiave += byte;
    char esadecimale[17];
    std::snprintf(esadecimale, sizeof esadecimale, "%016llx",
                  static_cast<unsigned long long>(fnv1a64(chiave)));
    return prefissoProfili + file.stem().string() + "-" + esadecimale;
}

// The file's time and size stand for its content, which spares reading it for each request. Errors
// do not throw: a missing file has no time and size 0.
GestioneColoreColord::Fatta GestioneColoreColord::descrivi(const std::string& uuid,
                                                           const std::optional<fs::path>& profilo) {
    Fatta f{uuid, profilo, std::nullopt, 0};
    if (profilo) {
        std::error_code errore;
        const fs::file_time_type quando = fs::last_write_time(*profilo, errore);
        if (!errore) f.modificato = quando;
        f.dimensione = fs::file_size(*profilo, errore);
        if (errore) f.dimensione = 0;
    }
    return f;
}

bool GestioneColoreColord::assegnaProfilo(const std::string& uuid,
                                          const std::optional<fs::path>& profilo) {
    std::lock_guard tenuto(l_);
    const bool cambiato = chiamate_->gestoreCambiato();
    // Taken before the file is read, so a time or size that changes during the assignment differs
    // from what is remembered and the next request is carried out.
    const Fatta richiesta = descrivi(uuid, profilo);
    if (!cambiato && ultima_ && ultima_->uuid == richiesta.uuid &&
        ultima_->profilo == richiesta.profilo && ultima_->modificato == richiesta.modificato &&
        ultima_->dimensione == richiesta.dimensione) {
        return true;
    }
    // Forgotten before the first call: a failure halfway may leave the device changed, and the
    // same request must then be carried out again.
    ultima_.reset();

    Assegnazione a{*chiamate_, cartellaProfili_};
    std::optional<std::optional<std::string>> titolo;
    if (const std::optional<UscitaDisplay> uscita = trovaUscita_(uuid); !uscita) {
        a.problema = {ProblemaColore::Tipo::displaySconosciuto, nomeGestore, {}};
    } else if (const std::optional<std::string> dispositivo = a.dispositivo(*uscita)) {
        if (profilo) {
            const std::optional<std::string> importato = a.importa(*profilo);
            if (importato && a.aggiungiPredefinito(*dispositivo, *importato))
                titolo = a.rileggi(*dispositivo, importato);
        } else if (a.rimuoviNostri(*dispositivo)) {
            titolo = a.rileggi(*dispositivo, std::nullopt);
        }
    }
    // An empty outer optional means some step failed. The title of the last successful assignment
    // is kept, while `ultima_` stays empty so that a retry is not skipped.
    if (!titolo) {
        problema_ = a.problema;
        return false;
    }
    problema_.reset();
    descrizione_ = *titolo;
    ultima_ = richiesta;
    return true;
}

std::optional<ProblemaColore> GestioneColoreColord::problema() {
    std::lock_guard tenuto(l_);
    return problema_;
}

std::optional<std::string> GestioneColoreColord::descrizioneAssegnata() {
    std::lock_guard tenuto(l_);
    return descrizione_;
}

}  // namespace velarco
