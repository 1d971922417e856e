/*
 * Serves scripted HTTP answers and spends their delay on the simulated clock; a download is a get
 * whose body is then written to a file.
 */
#include "platform/sim/HttpSimulato.h"

#include <fstream>

namespace velarco {

std::optional<RispostaHttp> HttpSimulato::get(const RichiestaHttp& richiesta) {
    const auto prevista = computer_->modifica(
        [&](ComputerSimulato::Stato& s) -> std::optional<ComputerSimulato::RispostaSimulata> {
            // Recorded before the lookup, so requests that find no answer are logged too.
            s.richiesteHttp.push_back(richiesta);
            const auto it = s.risposteHttp.find(richiesta.url);
            if (it == s.risposteHttp.end()) return std::nullopt;
            return it->second;
        });
    if (!prevista) return std::nullopt;
    // An answer due after the deadline costs the deadline alone: a 5 s delay with a 3 s limit
    // waits 3 s and gives nothing. A delay equal to the limit still answers.
    if (prevista->ritardo > richiesta.scadenza) {
        computer_->orologio().attendi(richiesta.scadenza);
        return std::nullopt;
    }
    computer_->orologio().attendi(prevista->ritardo);
    return prevista->risposta;
}

std::optional<int> HttpSimulato::scarica(const RichiestaHttp& richiesta,
                                         const std::filesystem::path& file) {
    const auto risposta = get(richiesta);
    if (!risposta) return std::nullopt;
    std::ofstream uscita(file, std::ios::binary | std::ios::trunc);
    uscita.write(risposta->corpo.data(), static_cast<std::streamsize>(risposta->corpo.size()));
    uscita.close();
    // Checked after close, because buffered bytes may fail to reach the file only then.
    if (!uscita) return std::nullopt;
    if (richiesta.avanzamento) {
        const std::uint64_t lunghezza = risposta->corpo.size();
        richiesta.avanzamento(lunghezza, lunghezza);
    }
    return risposta->stato;
}

}  // namespace velarco
