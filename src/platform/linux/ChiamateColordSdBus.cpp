/*
 * Turns each colord operation into one blocking D-Bus call and its reply into a value or a named
 * error. The operations go through Chiamata, which gets the connection from bus(), appends the
 * arguments, waits for the answer and reads it. The connection is opened at the first need,
 * dropped when a call or gestoreCambiato finds it broken, and opened again by the next call. The
 * signal handler and chiudi() both raise cambiato_, and gestoreCambiato() reads and clears it;
 * signals that arrive during a call stay queued until then.
 */
#include "platform/linux/ChiamateColordSdBus.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace velarco {

namespace {

constexpr const char* servizio = "org.freedesktop.ColorManager";
constexpr const char* oggettoGestore = "/org/freedesktop/ColorManager";
constexpr const char* interfacciaGestore = "org.freedesktop.ColorManager";
constexpr const char* interfacciaDispositivo = "org.freedesktop.ColorManager.Device";
constexpr const char* interfacciaProfilo = "org.freedesktop.ColorManager.Profile";
constexpr const char* interfacciaProprieta = "org.freedesktop.DBus.Properties";
// colord answers in milliseconds; a peer that takes longer is treated as not answering, so a
// stuck daemon never holds the polling thread for long.
constexpr std::uint64_t attesaChiamateUs = 2'000'000;
// colord (re)starting or going away: the bus tells every client that asked.
constexpr const char* regolaProprietario =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.freedesktop.ColorManager'";

// Drops its reference on every way out, null included, so a message that was never created needs
// no special case. Strings read from a message point into it and must be copied before this is
// destroyed.
struct Messaggio {
    sd_bus_message* m = nullptr;
    ~Messaggio() { sd_bus_message_unref(m); }
};

// Frees the name and message sd-bus put in the error, so both have to be copied out before the
// scope ends.
struct ErroreBus {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    ~ErroreBus() { sd_bus_error_free(&e); }
};

// `dati` is the address of cambiato_, given when the match was added. Returning 0 leaves the
// signal to other handlers too.
int suProprietario(sd_bus_message*, void* dati, sd_bus_error*) {
    *static_cast<bool*>(dati) = true;
    return 0;
}

// sd-bus returns errors as negative errno values, while strerror wants them positive: -ETIMEDOUT
// is looked up as ETIMEDOUT. The text starts with `quando`, the method that failed.
ChiamateColord::Errore errorePer(int codice, const char* quando) {
    return {"org.freedesktop.DBus.Error.Failed",
            std::string(quando) + ": " + std::strerror(codice < 0 ? -codice : codice)};
}

// For a call that succeeded but whose reply has other types than expected; callers get it in the
// same form as an error from the bus.
ChiamateColord::Errore rispostaStrana(const char* cosa) {
    return {"org.freedesktop.DBus.Error.InvalidArgs", std::string("unexpected answer to ") + cosa};
}

// Appends an a{ss} argument. The first failure stays in `r` and skips the remaining steps; an
// empty map still writes an empty array, which the method's signature needs.
int aggiungiMappa(sd_bus_message* m, const ChiamateColord::Proprieta& proprieta) {
    int r = sd_bus_message_open_container(m, 'a', "{ss}");
    for (const auto& [chiave, valore] : proprieta) {
        if (r >= 0) r = sd_bus_message_append(m, "{ss}", chiave.c_str(), valore.c_str());
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    return r;
}

// A string property inside an open variant; none for another type.
std::optional<std::string> leggiStringa(sd_bus_message* m) {
    const char* contenuto = nullptr;
    // Peeking consumes nothing: it gives the type inside the variant, so the value can be read or
    // skipped as a whole.
    if (sd_bus_message_peek_type(m, nullptr, &contenuto) < 0 || contenuto == nullptr ||
        std::strcmp(contenuto, "s") != 0) {
        // The unwanted value must still be consumed, or leaving the dictionary entry around it in
        // profilo() would fail.
        sd_bus_message_skip(m, "v");
        return std::nullopt;
    }
    const char* s = nullptr;
    if (sd_bus_message_read(m, "v", "s", &s) < 0 || s == nullptr) return std::nullopt;
    return std::string(s);
}

}  // namespace

// One method call: its arguments appended by `argomenti`, its reply read by `leggi`.
struct ChiamateColordSdBus::Chiamata {
    ChiamateColordSdBus& chiamate;

    // The one path to the bus for all operations. An empty `argomenti` means a method without
    // arguments; a `leggi` that returns none turns the reply into an error, so a value is present
    // exactly when the call and its reading both succeeded.
    template <class T>
    Risposta<T> esegui(const char* oggetto, const char* interfaccia, const char* metodo,
                       const std::function<int(sd_bus_message*)>& argomenti,
                       const std::function<std::optional<T>(sd_bus_message*)>& leggi) {
        Errore errore;
        sd_bus* bus = chiamate.bus(errore);
        if (bus == nullptr) return Risposta<T>::ko(std::move(errore));
        Messaggio richiesta;
        int r = sd_bus_message_new_method_call(bus, &richiesta.m, servizio, oggetto, interfaccia,
                                               metodo);
        if (r >= 0 && argomenti) r = argomenti(richiesta.m);
        if (r < 0) return Risposta<T>::ko(errorePer(r, metodo));
        Messaggio risposta;
        ErroreBus e;
        r = sd_bus_call(bus, richiesta.m, attesaChiamateUs, &e.e, &risposta.m);
        if (r < 0) {
            // A dropped connection is opened again on the next call; colord may have gone
            // with it.
            if (sd_bus_is_open(bus) <= 0) chiamate.chiudi();
            // The D-Bus name is passed on unchanged, so that callers can compare it with constants
            // such as nonTrovato; a null message becomes an empty text.
            if (sd_bus_error_is_set(&e.e)) {
                return Risposta<T>::ko({e.e.name, e.e.message != nullptr ? e.e.message : ""});
            }
            return Risposta<T>::ko(errorePer(r, metodo));
        }
        // The reply is freed when this method returns, so `leggi` must return copies and no
        // pointers into it.
        std::optional<T> valore = leggi(risposta.m);
        if (!valore) return Risposta<T>::ko(rispostaStrana(metodo));
        return Risposta<T>::ok(std::move(*valore));
    }

    // For the methods whose answer is a single object path, on the manager's interface or another.
    Risposta<std::string> oggetto(const char* percorso, const char* interfaccia, const char* metodo,
                                  const std::function<int(sd_bus_message*)>& argomenti) {
        return esegui<std::string>(percorso, interfaccia, metodo, argomenti,
                                   [](sd_bus_message* m) -> std::optional<std::string> {
                                       const char* o = nullptr;
                                       if (sd_bus_message_read(m, "o", &o) < 0 || o == nullptr)
                                           return std::nullopt;
                                       return std::string(o);
                                   });
    }

    // For device methods with nothing to return: the reply's arrival is the success, and its body
    // is not read.
    Risposta<Fatto> nulla(const char* percorso, const char* metodo,
                          const std::function<int(sd_bus_message*)>& argomenti) {
        return esegui<Fatto>(percorso, interfacciaDispositivo, metodo, argomenti,
                             [](sd_bus_message*) { return std::optional<Fatto>(Fatto{}); });
    }
};

ChiamateColordSdBus::ChiamateColordSdBus(std::string indirizzo)
    : indirizzo_(std::move(indirizzo)) {}

ChiamateColordSdBus::~ChiamateColordSdBus() {
    chiudi();
}

// Sends what is still queued, then closes; sd-bus returns null, which makes a second call do
// nothing. The flag goes up because temporary devices end with the connection, and changes of
// colord's owner go unheard until the next one.
void ChiamateColordSdBus::chiudi() {
    if (bus_ == nullptr) return;
    bus_ = sd_bus_flush_close_unref(bus_);
    cambiato_ = true;
}

// Setup is a chain in which `r` keeps the first failure. bus_ is set only after every step worked,
// so a failed attempt leaves it null and the next call tries again from the start.
sd_bus* ChiamateColordSdBus::bus(Errore& errore) {
    if (bus_ != nullptr) return bus_;
    sd_bus* nuovo = nullptr;
    int r = sd_bus_new(&nuovo);
    if (r >= 0) r = sd_bus_set_address(nuovo, indirizzo_.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(nuovo, 1);
    if (r >= 0) r = sd_bus_set_method_call_timeout(nuovo, attesaChiamateUs);
    if (r >= 0) r = sd_bus_start(nuovo);
    // Without a slot of its own the match lives as long as the connection. It keeps the address of
    // cambiato_, so this object must stay where it is while the bus is open.
    if (r >= 0)
        r = sd_bus_add_match(nuovo, nullptr, regolaProprietario, suProprietario, &cambiato_);
    if (r < 0) {
        // When sd_bus_new itself failed `nuovo` is still null, which this call accepts.
        sd_bus_close_unref(nuovo);
        errore = {senzaBus, std::string("system bus: ") + std::strerror(-r)};
        return nullptr;
    }
    bus_ = nuovo;
    return bus_;
}

bool ChiamateColordSdBus::gestoreCambiato() {
    if (bus_ != nullptr) {
        int r = 0;
        // Each pass handles one pending piece of work without waiting; 0 means that nothing is
        // left.
        while ((r = sd_bus_process(bus_, nullptr)) > 0) {
        }
        // A lost connection counts as a change: chiudi() raises the flag that is returned just
        // below.
        if (r < 0) chiudi();
    }
    // Cleared as it is read, so that one change is reported once. With no connection open, this
    // still reports the one noted when it was closed.
    return std::exchange(cambiato_, false);
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::trovaDispositivoPerProprieta(
    const std::string& chiave, const std::string& valore) {
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "FindDeviceByProperty", [&](sd_bus_message* m) {
            return sd_bus_message_append(m, "ss", chiave.c_str(), valore.c_str());
        });
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::trovaDispositivoPerId(
    const std::string& id) {
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "FindDeviceById",
        [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", id.c_str()); });
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::creaDispositivo(
    const std::string& id, const Proprieta& proprieta) {
    // Temporary, as a session's display helper makes it: it lives while we are connected.
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "CreateDevice", [&](sd_bus_message* m) {
            // The first two of the arguments "ssa{ss}"; aggiungiMappa adds the last, unless these
            // already failed.
            const int r = sd_bus_message_append(m, "ss", id.c_str(), "temp");
            return r < 0 ? r : aggiungiMappa(m, proprieta);
        });
}

ChiamateColord::Risposta<std::vector<std::string>> ChiamateColordSdBus::profiliDispositivo(
    const std::string& dispositivo) {
    using Lista = std::vector<std::string>;
    return Chiamata{*this}.esegui<Lista>(
        dispositivo.c_str(), interfacciaProprieta, "Get",
        [](sd_bus_message* m) {
            return sd_bus_message_append(m, "ss", interfacciaDispositivo, "Profiles");
        },
        [](sd_bus_message* m) -> std::optional<Lista> {
            // Get wraps its answer in a variant, so two containers are entered before the first
            // path: the variant, then the array. Any other content is refused here.
            if (sd_bus_message_enter_container(m, 'v', "ao") <= 0 ||
                sd_bus_message_enter_container(m, 'a', "o") <= 0) {
                return std::nullopt;
            }
            Lista lista;
            const char* o = nullptr;
            int r = 0;
            while ((r = sd_bus_message_read(m, "o", &o)) > 0) lista.emplace_back(o);
            // Reading gives 0 at the array's end and a negative value on an error. A device
            // without profiles therefore yields an empty list, which is a valid answer.
            if (r < 0) return std::nullopt;
            return lista;
        });
}

ChiamateColord::Risposta<ChiamateColord::Fatto> ChiamateColordSdBus::aggiungiProfilo(
    const std::string& dispositivo, const std::string& profilo) {
    return Chiamata{*this}.nulla(dispositivo.c_str(), "AddProfile", [&](sd_bus_message* m) {
        return sd_bus_message_append(m, "so", "hard", profilo.c_str());
    });
}

ChiamateColord::Risposta<ChiamateColord::Fatto> ChiamateColordSdBus::rimuoviProfilo(
    const std::string& dispositivo, const std::string& profilo) {
    return Chiamata{*this}.nulla(dispositivo.c_str(), "RemoveProfile", [&](sd_bus_message* m) {
        return sd_bus_message_append(m, "o", profilo.c_str());
    });
}

ChiamateColord::Risposta<ChiamateColord::Fatto> ChiamateColordSdBus::rendiPredefinito(
    const std::string& dispositivo, const std::string& profilo) {
    return Chiamata{*this}.nulla(dispositivo.c_str(), "MakeProfileDefault", [&](sd_bus_message* m) {
        return sd_bus_message_append(m, "o", profilo.c_str());
    });
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::trovaProfiloPerFile(
    const std::string& file) {
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "FindProfileByFilename",
        [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", file.c_str()); });
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::trovaProfiloPerId(
    const std::string& id) {
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "FindProfileById",
        [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", id.c_str()); });
}

ChiamateColord::Risposta<std::string> ChiamateColordSdBus::creaProfilo(const std::string& id,
                                                                       int descrittore,
                                                                       const Proprieta& proprieta) {
    // Kept while colord runs, as a profile given to a display helper's device must be once we
    // quit; colord does not keep it across its own restarts.
    return Chiamata{*this}.oggetto(
        oggettoGestore, interfacciaGestore, "CreateProfileWithFd", [&](sd_bus_message* m) {
            // sd-bus puts a duplicate of the descriptor in the message, so `descrittore` remains
            // the caller's to close.
            const int r = sd_bus_message_append(m, "ssh", id.c_str(), "normal", descrittore);
            return r < 0 ? r : aggiungiMappa(m, proprieta);
        });
}

ChiamateColord::Risposta<ChiamateColord::Profilo> ChiamateColordSdBus::profilo(
    const std::string& percorso) {
    return Chiamata{*this}.esegui<Profilo>(
        percorso.c_str(), interfacciaProprieta, "GetAll",
        [](sd_bus_message* m) { return sd_bus_message_append(m, "s", interfacciaProfilo); },
        [](sd_bus_message* m) -> std::optional<Profilo> {
            // GetAll answers with an array of name and variant pairs; the loop takes them in
            // whatever order they come.
            if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return std::nullopt;
            Profilo p;
            while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
                const char* nome = nullptr;
                if (sd_bus_message_read(m, "s", &nome) < 0 || nome == nullptr) return std::nullopt;
                const std::string_view n(nome);
                if (n == "ProfileId") {
                    // A property of another type leaves its field none without failing the whole
                    // profile, just like one that is absent.
                    p.id = leggiStringa(m);
                } else if (n == "Title") {
                    p.titolo = leggiStringa(m);
                } else if (n == "Filename") {
                    p.file = leggiStringa(m);
                } else if (sd_bus_message_skip(m, "v") < 0) {
                    return std::nullopt;
                }
                // An entry can be left only once its value was read or skipped, which each branch
                // above has to do.
                if (sd_bus_message_exit_container(m) < 0) return std::nullopt;
            }
            return p;
        });
}

}  // namespace velarco
