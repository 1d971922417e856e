#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// What colord's D-Bus API (org.freedesktop.ColorManager) is asked for colour profiles, one
// method call (one round trip) per operation, so that everything colord can answer, wrong
// answers included, is tested through this seam as well as against the real daemon.
class ChiamateColord {
  public:
    // The D-Bus error colord (or the bus in its place) answered with.
    struct Errore {
        std::string nome;  // "org.freedesktop.ColorManager.NotFound", ...
        std::string messaggio;
    };
    // An answer: the value, or the error given instead.
    template <class T>
    struct Risposta {
        std::optional<T> valore{};
        Errore errore{};

        static Risposta ok(T v) { return {std::move(v), {}}; }
        static Risposta ko(Errore e) { return {std::nullopt, std::move(e)}; }
        explicit operator bool() const { return valore.has_value(); }
    };
    struct Fatto {};
    // A profile's properties; each none when colord did not give it (with its type).
    struct Profilo {
        std::optional<std::string> id, titolo, file;
    };
    using Proprieta = std::map<std::string, std::string>;

    // The error names that matter to the caller.
    static constexpr const char* nonTrovato = "org.freedesktop.ColorManager.NotFound";
    static constexpr const char* esisteGia = "org.freedesktop.ColorManager.AlreadyExists";
    static constexpr const char* giaAggiunto =
        "org.freedesktop.ColorManager.Device.ProfileAlreadyAdded";
    // Said for a bus that cannot be reached at all, in the bus's own words.
    static constexpr const char* senzaBus = "org.freedesktop.DBus.Error.NoServer";

    virtual ~ChiamateColord() = default;

    // The manager's FindDeviceByProperty (a property or a metadata entry), FindDeviceById,
    // CreateDevice: object paths of devices.
    virtual Risposta<std::string> trovaDispositivoPerProprieta(const std::string& chiave,
                                                               const std::string& valore) = 0;
    virtual Risposta<std::string> trovaDispositivoPerId(const std::string& id) = 0;
    virtual Risposta<std::string> creaDispositivo(const std::string& id,
                                                  const Proprieta& proprieta) = 0;
    // The device's Profiles property, the default first.
    virtual Risposta<std::vector<std::string>> profiliDispositivo(
        const std::string& dispositivo) = 0;
    // The device's AddProfile("hard", ...), RemoveProfile, MakeProfileDefault.
    virtual Risposta<Fatto> aggiungiProfilo(const std::string& dispositivo,
                                            const std::string& profilo) = 0;
    virtual Risposta<Fatto> rimuoviProfilo(const std::string& dispositivo,
                                           const std::string& profilo) = 0;
    virtual Risposta<Fatto> rendiPredefinito(const std::string& dispositivo,
                                             const std::string& profilo) = 0;

    // The manager's FindProfileByFilename, FindProfileById, and CreateProfileWithFd (the file
    // handed over open, so that colord reads it whatever its own rights): object paths.
    virtual Risposta<std::string> trovaProfiloPerFile(const std::string& file) = 0;
    virtual Risposta<std::string> trovaProfiloPerId(const std::string& id) = 0;
    virtual Risposta<std::string> creaProfilo(const std::string& id, int descrittore,
                                              const Proprieta& proprieta) = 0;
    // The profile's ProfileId, Title and Filename, in one call.
    virtual Risposta<Profilo> profilo(const std::string& percorso) = 0;

    // Whether colord started, stopped or restarted since the last time this was asked (every
    // object it had for us is then gone), from what the bus already sent: nothing is sent.
    virtual bool gestoreCambiato() = 0;
};

}  // namespace velarco
