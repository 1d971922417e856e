#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/MessaggioAvvio.h"

namespace velarco {

// The running instance's end of the local socket: reads each later launch's message
// (MessaggioAvvio), hands its arguments on, then answers. Only processes of this user are
// heard. A few connections are served at once and the others are told to try again; one that
// has not sent a whole message within a few seconds is closed; an oversized or malformed
// message gets an answer saying so. Running out of descriptors only delays the next
// connections: they wait in the socket's queue. Event-loop thread only.
class ServerIstanza final {
  public:
    struct Limiti {
        std::chrono::milliseconds inattivita{3000};  // for a whole message on a connection
        int connessioni = 8;                         // served at once
        std::chrono::milliseconds riprova{500};      // before accepting again, out of descriptors
    };

    // `ricevuti` gets each launch's arguments, before its answer is sent, and gives the answer
    // (presa, or what it did: pannello, url; or altroMondo to refuse them).
    using Ricevuti = std::function<MessaggioAvvio::Risposta(const QStringList&)>;
    ServerIstanza(Ricevuti ricevuti, Limiti limiti);
    // Stops listening, closes every connection and removes the socket file.
    ~ServerIstanza();
    ServerIstanza(const ServerIstanza&) = delete;
    ServerIstanza& operator=(const ServerIstanza&) = delete;

    // Listens on the socket file `percorso`, first removing whatever file is there: only the
    // holder of the instance lock may call it. False, with the reason (translated) in
    // `errore`, when it cannot.
    bool ascolta(const std::filesystem::path& percorso, std::string& errore);

    // Whether a socket file can be at `percorso`: its address holds at most 107 bytes.
    static bool percorsoPossibile(const std::filesystem::path& percorso);

  private:
    class Connessione;

    void accetta();
    void accogli(int fd);
    void chiusa();

    Ricevuti ricevuti_;
    Limiti limiti_;
    std::filesystem::path percorso_;
    int ascolto_ = -1;
    int aperte_ = 0;
    // Parent of the connections: they go with it.
    QObject contesto_;
    std::unique_ptr<QSocketNotifier> notifica_;
    QTimer riprova_;
};

}  // namespace velarco
