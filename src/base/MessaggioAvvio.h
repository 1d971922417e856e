#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {

// What a later launch sends the running instance over its local socket, and the one-line
// answer it gets back. The message is text: the length of what follows, in decimal, and a NUL;
// then each argument in UTF-8 followed by a NUL, which no argument can contain. The length
// comes first so the instance knows a message is whole without waiting for the sender to hang
// up, and refuses an oversized one as soon as it has read a few bytes of it.
namespace MessaggioAvvio {

// Arguments are a few URLs at most; anything larger is not a launch.
inline constexpr std::size_t massimoByte = 64 * 1024;

// The message carrying `argomenti`; none when they take more than massimoByte.
std::optional<std::string> codifica(const std::vector<std::string>& argomenti);

enum class Stato {
    incompleto,    // more bytes are due
    completo,      // a whole message: its arguments can be taken
    troppoGrande,  // it announces more than massimoByte
    malformato,    // not a message of ours
};

// One message, read as its bytes arrive. It never keeps more than massimoByte of them.
class Lettura {
  public:
    // Takes the next bytes received. Once the state is no longer incompleto, later bytes
    // change nothing.
    Stato aggiungi(std::string_view dati);

    Stato stato() const { return stato_; }

    // The arguments of a complete message, in order; empty otherwise.
    std::vector<std::string> argomenti() const;

  private:
    Stato stato_ = Stato::incompleto;
    std::size_t cifre_ = 0;
    std::size_t lunghezza_ = 0;
    bool intestazioneLetta_ = false;
    std::string corpo_;
};

// The instance's answer, one word on a line.
enum class Risposta {
    presa,         // the instance acted on the arguments
    pannello,      // taken: it brought its panel forward
    url,           // taken: it acts on the URLs handed over
    // Taken, but a URL handed over asks for nothing the instance knows.
    urlNonCompreso,
    altroMondo,    // refused: it runs on the simulated computer and the launch does not, or
                   // the other way round
    troppoGrande,  // refused: larger than massimoByte
    malformato,    // refused: not a message of ours
    occupata,      // too many launches talking to it at once: try again
};

// The line the instance sends, newline included.
std::string_view riga(Risposta risposta);

// The answer a line names (with or without its newline); none for anything else.
std::optional<Risposta> daRiga(std::string_view testo);

}  // namespace MessaggioAvvio

}  // namespace velarco
