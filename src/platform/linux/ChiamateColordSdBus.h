#pragma once

#include <memory>
#include <string>

#include "platform/linux/ChiamateColord.h"

struct sd_bus;

namespace velarco {

// colord asked over the system bus at `indirizzo` ("unix:path=..."), with sd-bus. One
// connection, opened on the first call and again after the bus dropped it; it stays open
// because colord removes the devices a client made when the client goes. Not thread-safe: its
// owner serialises the calls.
class ChiamateColordSdBus final : public ChiamateColord {
  public:
    explicit ChiamateColordSdBus(std::string indirizzo);
    ~ChiamateColordSdBus() override;
    ChiamateColordSdBus(const ChiamateColordSdBus&) = delete;
    ChiamateColordSdBus& operator=(const ChiamateColordSdBus&) = delete;

    Risposta<std::string> trovaDispositivoPerProprieta(const std::string& chiave,
                                                       const std::string& valore) override;
    Risposta<std::string> trovaDispositivoPerId(const std::string& id) override;
    Risposta<std::string> creaDispositivo(const std::string& id,
                                          const Proprieta& proprieta) override;
    Risposta<std::vector<std::string>> profiliDispositivo(const std::string& dispositivo) override;
    Risposta<Fatto> aggiungiProfilo(const std::string& dispositivo,
                                    const std::string& profilo) override;
    Risposta<Fatto> rimuoviProfilo(const std::string& dispositivo,
                                   const std::string& profilo) override;
    Risposta<Fatto> rendiPredefinito(const std::string& dispositivo,
                                     const std::string& profilo) override;
    Risposta<std::string> trovaProfiloPerFile(const std::string& file) override;
    Risposta<std::string> trovaProfiloPerId(const std::string& id) override;
    Risposta<std::string> creaProfilo(const std::string& id, int descrittore,
                                      const Proprieta& proprieta) override;
    Risposta<Profilo> profilo(const std::string& percorso) override;
    bool gestoreCambiato() override;

  private:
    struct Chiamata;
    // The connection, opened when there is none; null (and `errore` set) when it cannot be.
    sd_bus* bus(Errore& errore);
    void chiudi();

    const std::string indirizzo_;
    sd_bus* bus_ = nullptr;
    bool cambiato_ = false;
};

}  // namespace velarco
