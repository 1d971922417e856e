#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "BusI2cFinto.h"
#include "ChiamateFinte.h"
#include "EdidDiProva.h"
#include "RadiceFinta.h"
#include "base/CodeManuali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/linux/PiattaformaLinux.h"

namespace velarco {

// EDIDs of the desk the tests use.
inline EdidDiProva edidProArt(std::uint32_t seriale) {
    return {"AUS", 0x27A1, seriale, "ASUS PA27JCV"};
}
inline EdidDiProva edidDell() {
    return {"DEL", 0xA0C4, 0x4C4A3153, "DELL U2720Q"};
}
inline EdidDiProva edidPannello() {
    return {"BOE", 0x0BCA, 0, std::nullopt};
}

// The folders of a machine under the fake root: the tests never touch the user's own.
class CartelleSottoRadice final : public Cartelle {
  public:
    explicit CartelleSottoRadice(std::filesystem::path radice) : radice_(std::move(radice)) {}
    std::filesystem::path home() override { return radice_ / "home/utente"; }
    std::filesystem::path temporanea() override { return radice_ / "tmp"; }
    std::filesystem::path configurazione() override { return home() / ".config"; }
    std::filesystem::path runtime() override { return radice_ / "run"; }
    std::filesystem::path profiliColore() override { return home() / ".local/share/icc"; }
    std::filesystem::path sistema(const std::filesystem::path& assoluto) override {
        return radice_ / assoluto.relative_path();
    }

  private:
    std::filesystem::path radice_;
};

// A Linux machine in process: a fake root, simulated monitors on its buses answering the
// channels' system calls (logged), and the Linux platform over both in a fresh world in
// virtual time, installed while it lives.
class MacchinaLinux {
  public:
    // `bus`: which bus has which simulated monitor, as BusI2cFinto::configura reads it.
    explicit MacchinaLinux(const std::string& bus = "") {
        auto tenuto = std::make_unique<OrologioVirtuale>();
        orologio_ = tenuto.get();
        auto configurati = BusI2cFinto::configura(bus, *orologio_);
        if (!configurati) throw std::invalid_argument("bad bus description: " + bus);
        bus_ = std::make_unique<BusI2cFinto>(std::move(*configurati));
        chiamate_ = std::make_unique<ChiamateFinte>(radice.percorso(), *bus_);
        auto code = std::make_unique<CodeManuali>(*orologio_);
        code_ = code.get();
        auto impostazioni = std::make_unique<ImpostazioniMemoria>();
        impostazioni_ = impostazioni.get();
        auto piattaforma = creaPiattaformaLinux(radice.percorso(), *chiamate_);
        piattaforma->cartelle = std::make_unique<CartelleSottoRadice>(radice.percorso());
        mondo_ = std::make_unique<Mondo>(std::move(piattaforma), std::move(tenuto), std::move(code),
                                         std::move(impostazioni));
        Mondo::installa(mondo_.get());
    }
    ~MacchinaLinux() {
        Mondo::installa(nullptr);
        mondo_.reset();
    }
    MacchinaLinux(const MacchinaLinux&) = delete;
    MacchinaLinux& operator=(const MacchinaLinux&) = delete;

    // The desk: the laptop's panel, two identical ProArt monitors on DisplayPort, a Dell on
    // HDMI that does not answer DDC/CI, an empty HDMI port and a display whose EDID came
    // back truncated.
    void scrivania() {
        radice.aggiungi({.nome = "card0-eDP-1",
                         .edid = edidPannello().byte(),
                         .bus = 1,
                         .busComeFiglio = true,
                         .modi = "1920x1200\n"});
        radice.aggiungi({.nome = "card0-DP-1",
                         .edid = edidProArt(1).byte(),
                         .bus = 3,
                         .aux = 0,
                         .corsie = 0x84});
        radice.aggiungi({.nome = "card0-DP-2",
                         .edid = edidProArt(2).byte(),
                         .bus = 4,
                         .aux = 1,
                         .corsie = 0x82});
        radice.aggiungi(
            {.nome = "card0-HDMI-A-1", .edid = edidDell().byte(), .bus = 5, .modi = "3840x2160\n"});
        radice.aggiungi({.nome = "card0-HDMI-A-2",
                         .stato = "disconnected",
                         .abilitato = "disabled",
                         .bus = 6,
                         .modi = ""});
        auto troncato = edidProArt(3).byte();
        troncato.resize(64);
        radice.aggiungi({.nome = "card0-DP-3", .edid = troncato, .bus = 7});
    }

    Piattaforma& piattaforma() { return mondo_->piattaforma(); }
    ServiziAVLinux& servizi() { return dynamic_cast<ServiziAVLinux&>(*piattaforma().serviziAV); }
    Mondo& mondo() { return *mondo_; }
    OrologioVirtuale& orologio() { return *orologio_; }
    CodeManuali& code() { return *code_; }
    ImpostazioniMemoria& impostazioni() { return *impostazioni_; }
    BusI2cFinto& bus() { return *bus_; }
    ChiamateFinte& chiamate() { return *chiamate_; }

    RadiceFinta radice;

  private:
    OrologioVirtuale* orologio_ = nullptr;
    std::unique_ptr<BusI2cFinto> bus_;
    std::unique_ptr<ChiamateFinte> chiamate_;
    CodeManuali* code_ = nullptr;
    ImpostazioniMemoria* impostazioni_ = nullptr;
    std::unique_ptr<Mondo> mondo_;
};

}  // namespace velarco
