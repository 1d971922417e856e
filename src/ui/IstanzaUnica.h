#pragma once

#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/BloccoEsclusivo.h"
#include "ui/ServerIstanza.h"

namespace velarco {

// One running Velarco per user. Whoever holds the exclusive lock in the user's private
// runtime folder is the instance and listens on the socket beside it; every later launch
// hands its arguments over that socket and exits. The lock decides, not the socket: two
// launches at the same moment cannot both win, and a lock left by a process that died is
// free at once.
class IstanzaUnica final {
  public:
    enum class Esito {
        prima,       // this process is now the running instance
        consegnata,  // the running instance took the arguments: exit
        sola,        // this process is the instance but later launches cannot reach it:
                     // run, after showing messaggio()
        rifiutata,   // neither the instance nor handed over: exit, showing messaggio()
    };

    struct Limiti {
        // For the running instance to take the arguments, from the first try.
        std::chrono::milliseconds risposta{10000};
        ServerIstanza::Limiti server;
    };

    // `cartella`: the runtime folder (the platform's Cartelle::runtime); `ricevuti` gets each
    // later launch's arguments once this process is the instance, and gives its answer.
    IstanzaUnica(std::filesystem::path cartella, ServerIstanza::Ricevuti ricevuti,
                 Limiti limiti);
    IstanzaUnica(std::filesystem::path cartella, ServerIstanza::Ricevuti ricevuti);

    // Becomes the instance, or hands `argomenti` to the one running.
    Esito avvia(const QStringList& argomenti);

    // Why, translated, after sola and rifiutata; after consegnata, what the running instance
    // did with the arguments when it said (empty otherwise).
    const std::string& messaggio() const { return messaggio_; }

  private:
    enum class Consegna {
        presa,      // the instance acted on the arguments (messaggio_ says how, if it told)
        rifiutata,  // it answered, and not with a yes
        nessuna,    // no answer: try again while there is time
    };

    Consegna consegna(const std::filesystem::path& socket, const std::string& messaggio,
                      std::chrono::milliseconds entro);
    Esito rifiuta(std::string messaggio);

    std::filesystem::path cartella_;
    Limiti limiti_;
    std::string messaggio_;
    // Before the server: it stops listening and removes its socket while the lock is held.
    std::optional<BloccoEsclusivo> blocco_;
    ServerIstanza server_;
};

}  // namespace velarco
