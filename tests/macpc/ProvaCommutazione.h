#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "base/Lingua.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/MonitorASUS.h"

namespace velarco {

// A simulated desk for the switching tests: the ProArt monitor with the inputs DisplayPort
// (15), HDMI (17) and USB-C 2 (27), this Mac's cable in DisplayPort, the monitor on it and
// identified. Other computers are switched on by the tests.
class ProvaCommutazione {
  public:
    static constexpr int dp = 0x0F;
    static constexpr int hdmi = 0x11;
    static constexpr int usbC2 = 0x1B;

    static ModelloMonitor modello() {
        ModelloMonitor m = ModelloMonitor::pa27jcv();
        m.ingressi = {dp, hdmi, usbC2};
        m.vcp[0x60].valori = {dp, hdmi, usbC2};
        m.vcp[0x60].corrente = dp;
        m.capacita = ModelloMonitor::componiCapacita(m.nome, m.vcp);
        return m;
    }

    explicit ProvaCommutazione(ModelloMonitor m = modello()) {
        Lingua::impostaScelta(Lingua::italiano);
        mondo.monitor = std::make_shared<MonitorSimulato>(mondo.orologio(), std::move(m));
        mondo.monitor->impostaComputer(dp, true);
        mondo.display = mondo.computer->collegaMonitor(mondo.monitor, dp);
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        mondo.monitor->svuotaRegistro();
    }

    // Lets `durata` of virtual time pass, every queue served.
    void attendi(Durata durata) {
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + durata);
    }
    // A switch, run to its end; its result.
    std::optional<bool> passa(const std::string& modo, std::optional<int> ingresso = std::nullopt) {
        std::optional<bool> esito;
        Collegamenti::passa(modo, ingresso, [&esito](bool ok) { esito = ok; });
        attendi(120s);
        return esito;
    }
    void conMac(int mac, std::vector<int> presenti = {}) {
        Collegamenti::modifica([&](Collegamenti::Stato& r) {
            r.mac = mac;
            r.presenti = presenti;
        });
    }

    void installa(const std::filesystem::path& relativo) {
        mondo.scriviInHome(relativo, "#!/bin/sh\n");
        std::filesystem::permissions(mondo.home() / relativo, std::filesystem::perms::owner_all);
    }
    std::vector<std::vector<std::string>> deskflow() const {
        return mondo.computer->argomentiDi(Schermo::deskflowScript().string());
    }
    int suoni() const {
        return mondo.computer->leggi([](const ComputerSimulato::Stato& s) { return s.suoniAvviso; });
    }
    // The values written to a VCP code, in order.
    std::vector<int> scritture(std::uint8_t code) const {
        std::vector<int> valori;
        for (const auto& s : mondo.scrittureDi(code)) valori.push_back(s.valore);
        return valori;
    }

    MondoSimulato mondo;
};

}  // namespace velarco
