#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace velarco {

// Everything the shell can show, by name, so `--istantanee DIR` can draw it headless. Each
// window or menu registers once when it is set up; writing renders every entry to
// DIR/<name>.png, with DIR/<name>.txt beside it holding the text dump of its description.
class Istantanee {
  public:
    struct Scatto {
        QWidget* widget;          // ready to draw: filled from its description, laid out
        std::string descrizione;  // the description's text dump; empty for none
        QPixmap immagine{};       // what is written instead when there is no widget; with
                                  // neither, only the dump is written
    };

    // `prepara` runs at writing time, so the entry shows the state of that moment.
    void registra(QString nome, std::function<Scatto()> prepara);

    // Writes every entry; false, after reporting on stderr, when a file cannot be written.
    bool scrivi(const QString& cartella) const;

  private:
    struct Voce {
        QString nome;
        std::function<Scatto()> prepara;
    };
    std::vector<Voce> voci_;
};

}  // namespace velarco
