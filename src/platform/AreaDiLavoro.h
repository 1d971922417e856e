#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Iscrizione.h"
#include "platform/MotivoDesktopAssente.h"

namespace velarco {

// A process identifier.
using Pid = std::int32_t;

// How an application takes part in the desktop.
enum class PoliticaAttivazione {
    normale,     // a regular app: Dock icon, menu bar, windows
    accessoria,  // no Dock icon or menu bar of its own (a tray utility such as this one)
    proibita,    // a background process with no user interface
};

// One running application.
struct AppInEsecuzione {
    Pid pid = 0;
    std::string nome{};                     // localised name, e.g. "DisplayWidget Center"
    std::optional<std::string> bundle{};    // bundle identifier, e.g. "com.obsproject.obs-studio"
    std::optional<std::string> percorso{};  // path of its bundle, e.g. "/Applications/OBS.app"
    PoliticaAttivazione politica = PoliticaAttivazione::normale;
    bool operator==(const AppInEsecuzione&) const = default;
};

// One installed application as the desktop lists it, for choosing among them.
struct AppInstallata {
    std::string id{};        // its identity, the key of per-app rules, e.g. "org.gimp.GIMP"
    std::string nome{};      // the name shown, in the user's language
    std::string icona{};     // the icon's file; empty, or a file that will not load: a generic one
    std::string percorso{};  // its file: what choosing the application answers
    bool operator==(const AppInstallata&) const = default;
};

// This application as the system knows it.
struct QuestaApp {
    std::optional<std::string> bundle{};    // its bundle identifier
    std::string percorso{};                 // where it is installed (the bundle's path)
    std::optional<std::string> versione{};  // its short version text, e.g. "2.3.1"
    Pid pid = 0;
};

// The sleep and wake notifications.
enum class EventoRiposo {
    schermiDormono,  // the displays went to sleep
    sistemaDorme,    // the system is about to sleep
    schermiSvegli,   // the displays woke
    sistemaSveglio,  // the system woke (its displays may still be asleep)
};

// The workspace: running applications, the one in front, opening things, and the desktop's
// notifications. Queries are safe from any thread.
//
// Every callback registered here runs on the world's main queue, in the order the events
// happened, for as long as its Iscrizione lives.
class AreaDiLavoro {
  public:
    virtual ~AreaDiLavoro() = default;

    // The running applications, in the system's order.
    virtual std::vector<AppInEsecuzione> inEsecuzione() = 0;

    // Whether a running application is called `nome` (a whole name): what a check that comes
    // every polling round asks, answered here without listing every application.
    virtual bool inEsecuzioneDiNome(std::string_view nome) {
        for (const AppInEsecuzione& app : inEsecuzione()) {
            if (app.nome == nome) return true;
        }
        return false;
    }

    // The application that has the keyboard focus; none when there is none.
    virtual std::optional<AppInEsecuzione> inPrimoPiano() = 0;

    // Brings the application's windows to the front, ahead of every other application.
    // False for a process that is not running.
    virtual bool attiva(Pid pid) = 0;

    // Hands a URL to its default handler (the browser for web addresses; the system
    // settings for "x-apple.systempreferences:" addresses). False when nothing handles it.
    virtual bool apri(const std::string& url) = 0;

    virtual QuestaApp questaApp() = 0;

    // The bundle identifier of the application bundle at `percorso`; none when the path is
    // not a readable application bundle or declares no identifier.
    virtual std::optional<std::string> bundleDi(const std::string& percorso) = 0;

    // The installed applications, sorted by name, where the system lists them for choosing;
    // none where applications are chosen as files in their folder instead.
    virtual std::optional<std::vector<AppInstallata>> installate() { return std::nullopt; }

    // The name the file manager shows for `percorso` (its last component, in the user's
    // language, with or without extension as the user set it).
    virtual std::string nomeVisualizzato(const std::string& percorso) = 0;

    // The screens were added, removed, rearranged, rotated or resized.
    virtual Iscrizione suSchermiCambiati(std::function<void()> azione) = 0;
    // An application came to the front; it carries that application.
    virtual Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) = 0;
    // An application quit; it carries that application as it was.
    virtual Iscrizione suAppTerminata(std::function<void(const AppInEsecuzione&)> azione) = 0;
    virtual Iscrizione suRiposo(std::function<void(EventoRiposo)> azione) = 0;
    // The system handed this application a URL of its own scheme ("velarco:..."), for
    // instance opened by the user's scripts.
    virtual Iscrizione suUrlRicevuto(std::function<void(const std::string&)> azione) = 0;

    // Why the application in front can never be known in this session (inPrimoPiano none,
    // suAppAttivata silent), for the user to know; none where it can.
    virtual std::optional<MotivoDesktopAssente> motivoPrimoPiano() { return std::nullopt; }
};

}  // namespace velarco
