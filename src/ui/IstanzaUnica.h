#pragma once

#include <QLocalServer>
#include <QStringList>
#include <functional>

namespace velarco {

// One running Velarco per user. The first launch listens on a local socket; a later launch
// hands its arguments over that socket and exits.
class IstanzaUnica final {
  public:
    enum class Esito {
        prima,       // this process is now the running instance
        consegnata,  // a running instance took the arguments: exit
        nessuna,     // the socket cannot be used: run alone
    };

    // `nome`: the socket's name or path; `ricevuti` gets each later launch's arguments.
    IstanzaUnica(QString nome, std::function<void(const QStringList&)> ricevuti);

    // Hands `argomenti` to a running instance, or becomes it.
    Esito avvia(const QStringList& argomenti);

    // This user's socket: in XDG_RUNTIME_DIR when there is one, else named after the user id.
    static QString nomePredefinito();

  private:
    bool consegna(const QStringList& argomenti);
    void accogli();

    QString nome_;
    std::function<void(const QStringList&)> ricevuti_;
    QLocalServer server_;
};

}  // namespace velarco
