#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velarco {

// What a menu item, a panel element, a white-matching control or a shortcut-editor box asks
// for when used. Each is carried out by the dispatcher of its group below (panel elements also
// send three of the menu's, white matching the panel's imposta), which ignores every other
// group's; the dispatchers' test gives each case a row, so a new one is not forgotten. The case
// name is the action's name in text dumps. Wraps an enumeration so that the cases read
// `Comando::scegli`, like Ctrl.
class Comando {
  public:
    enum Caso : std::uint8_t {
        // The status-bar menu's (MenuBarra).
        showPannello,
        scegliPrincipale,
        scegliMonitor,
        setMode,
        rilevaCollegamenti,
        resetMouse,
        toggleAcquisizione,
        scegli,
        openDisplaySettings,
        applicaProfiloStudio,
        apriAbbina,
        disponi,
        toggleAuto,
        manual,
        showPrefs,
        aggiorna,
        verificaAggiornamenti,
        // The shell's own menu items.
        esci,
        mostraMonitorSimulato,
        // The control panel's (AzioniPannello), besides rilevaCollegamenti, resetMouse and
        // applicaProfiloStudio.
        imposta,
        modalitaSchermo,
        modoSchermo,
        ingresso,
        autorizzaAccessibilita,
        ripristinaFabbrica,
        ruota,
        rotazioneAuto,
        rendiPrincipale,
        acquisizione,
        finestraOBS,
        impostaMac,
        scheda,
        sezione,
        lingua,
        layout,
        zona,
        presetAppAttivo,
        aggiungiApp,
        presetAppTogli,
        presetAppModo,
        abbinaBianco,
        profiloAutomatico,
        controllaAggiornamenti,
        installaAggiornamento,
        // The manual's (ManualeView).
        pagina,
        indietro,
        home,
        link,
        // The white matching's (AbbinaView), besides the panel's imposta.
        campitura,
        studio,
        pareggiaLuminosita,
        guadagniNeutri,
        salvaCorrezione,
        chiudi,
        // The shortcut editor's (ScorciatoieView).
        registra,
        togli,  // the last: numeroCasi counts from it
    };

    constexpr Comando(Caso caso) : caso_(caso) {}
    constexpr operator Caso() const { return caso_; }

    // How many cases there are: the last one's value plus one.
    static constexpr std::size_t numeroCasi = static_cast<std::size_t>(togli) + 1;
    // Every case in declaration order.
    static const std::array<Comando, numeroCasi> allCases;

    // The case name ("scegli"), and back; none for a name no case has.
    std::string_view nome() const;
    static std::optional<Comando> daNome(std::string_view nome);

  private:
    Caso caso_;
};

}  // namespace velarco
