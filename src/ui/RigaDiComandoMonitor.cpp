#include "ui/RigaDiComandoMonitor.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/EsecuzioneComando.h"
#include "base/BloccoBus.h"
#include "base/CartellaRuntime.h"
#include "base/CodeManuali.h"
#include "base/ImpostazioniFile.h"
#include "base/ImpostazioniMemoria.h"
#include "base/L.h"
#include "base/OrologioReale.h"
#include "base/OrologioVirtuale.h"
#include "base/Testo.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"
#include "platform/macchina/PiattaformaDellaMacchina.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"
#include "update/Installazione.h"

namespace velarco {

namespace RigaDiComandoMonitor {

namespace {

using EsecuzioneComando::Risposta;

// The world a command runs on, with queues that run only when the command pumps them, so
// that it waits for background work (the capability read) in its own thread and leaves none
// behind. The simulated desk is the built-in scenario's, as "velarco --simula" builds it
// less what no command uses, in virtual time: it answers at once and always alike. This
// machine's is the platform the app would choose, in real time; its user defaults hold only the
// app's choice of monitor, read from the app's file without touching it, and are never written,
// so nothing the running app stores is overwritten.
Risposta eseguiNelMondo(const ComandoMonitor& comando) {
    if (comando.simula) {
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto code = std::make_unique<CodeManuali>(*orologio);
        CodeManuali& lavori = *code;
        std::string errore;
        // A command reads and writes controls: DisplayWidget Center's colour profiles, six
        // files written and synced to disk for the app, are of no use to it, and it writes
        // nothing else, so the desk is built in memory.
        Scenario scenario;
        scenario.displayWidgetCenter = false;
        const std::unique_ptr<MondoScenario> simulato = MondoScenario::crea(
            scenario,
            {.orologio = std::move(orologio), .code = std::move(code), .cartellaAlBisogno = true},
            errore);
        if (!simulato) return EsecuzioneComando::errore(ComandoMonitor::guasto, errore);
        return EsecuzioneComando::esegui(comando, [&lavori] { lavori.pompaTutto(); });
    }
    // The running app may be talking to the same monitor: then the command does not run.
    std::string motivo;
    const std::optional<CartellaRuntime> cartella =
        CartellaRuntime::apri(cartelleDellaMacchina()->runtime(), motivo);
    if (!cartella) return EsecuzioneComando::errore(ComandoMonitor::guasto, motivo);
    const std::unique_ptr<BloccoEsclusivo> bus = BloccoBus::prendi(*cartella, motivo);
    if (!bus) return EsecuzioneComando::errore(ComandoMonitor::occupato, motivo);

    auto orologio = std::make_unique<OrologioReale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    CodeManuali& lavori = *code;
    std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaDellaMacchina();
    auto impostazioni = std::make_unique<ImpostazioniMemoria>();
    const std::map<std::string, Valore> dellApp = ImpostazioniFile::leggiSoltanto(
        ImpostazioniFile::percorsoPredefinito(piattaforma->cartelle->configurazione()));
    if (const auto scelto = dellApp.find(MonitorASUS::chiaveScelto); scelto != dellApp.end()) {
        impostazioni->imposta(MonitorASUS::chiaveScelto, scelto->second);
    }
    Mondo mondo(std::move(piattaforma), std::move(orologio), std::move(code),
                std::move(impostazioni));
    Mondo::installa(&mondo);
    Risposta risposta = EsecuzioneComando::esegui(comando, [&lavori] { lavori.pompaTutto(); });
    Mondo::installa(nullptr);
    return risposta;
}

// How this copy is updated, from where it is installed; the line before it stays the one the
// updater compares.
std::string comeSiAggiorna() {
    std::error_code errore;
    const std::filesystem::path eseguibile =
        std::filesystem::read_symlink("/proc/self/exe", errore);
    const std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaDellaMacchina();
    switch (Installazione::di(eseguibile, *piattaforma->processi).tipo) {
        case Installazione::Tipo::gestorePacchetti:
            return L("installata dal gestore dei pacchetti, che la aggiorna");
        case Installazione::Tipo::sostituibile:
            return L("installata da un archivio di rilascio, si aggiorna da sé");
        case Installazione::Tipo::sviluppo:
            break;
    }
    return L("copia di sviluppo, non si aggiorna da sé");
}

void stampa(std::FILE* dove, const std::string& testo) {
    std::fputs(testo.c_str(), dove);
    std::fflush(dove);
}

}  // namespace

Richiesta leggi(const QStringList& argomenti) {
    QCommandLineParser parser;
    const QCommandLineOption aiuto = parser.addHelpOption();
    const QCommandLineOption versione = parser.addVersionOption();
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption simula(QStringLiteral("simula"));
    const QCommandLineOption monitor(QStringLiteral("monitor"), QString(), QStringLiteral("QUALE"));
    parser.addOptions({json, simula, monitor});

    // A word such as "-1" is a number out of range, not an option: it stays among the words, in
    // its place, for the command to say what is wrong with it.
    QStringList opzioni;
    QStringList soloParole;
    bool dopoDueTrattini = false;
    bool valoreDiOpzione = false;
    for (const QString& argomento : argomenti) {
        const bool negativo =
            argomento.size() > 1 && argomento[0] == u'-' && argomento[1].isDigit();
        if (valoreDiOpzione) {
            opzioni << argomento;
            valoreDiOpzione = false;
        } else if (dopoDueTrattini || negativo || !argomento.startsWith(u'-'))
            soloParole << argomento;
        else if (argomento == QStringLiteral("--"))
            dopoDueTrattini = true;
        else {
            opzioni << argomento;
            // "--monitor 2": the word after it is its value, whatever it looks like.
            valoreDiOpzione = argomento == QStringLiteral("--monitor");
        }
    }
    Richiesta richiesta;
    const bool letta = parser.parse(QStringList{QStringLiteral("velarco")} + opzioni +
                                    QStringList{QStringLiteral("--")} + soloParole);
    richiesta.comando.json = parser.isSet(json);
    richiesta.comando.simula = parser.isSet(simula);
    richiesta.comando.monitor = parser.value(monitor).toStdString();
    if (!letta) {
        const QStringList sconosciute = parser.unknownOptionNames();
        if (sconosciute.isEmpty()) {
            richiesta.errore =
                L("riga di comando non valida: %@", parser.errorText().toStdString());
        } else {
            const QString& nome = sconosciute.first();
            richiesta.errore = L("opzione sconosciuta: %@",
                                 citato((nome.size() == 1 ? "-" : "--") + nome.toStdString()));
        }
        return richiesta;
    }
    if (parser.isSet(aiuto) || parser.isSet(QStringLiteral("help-all"))) {
        richiesta.tipo = Richiesta::Tipo::aiuto;
        return richiesta;
    }
    if (parser.isSet(versione)) {
        richiesta.tipo = Richiesta::Tipo::versione;
        return richiesta;
    }
    std::vector<std::string> parole;
    for (const QString& parola : parser.positionalArguments())
        parole.push_back(parola.toStdString());
    LetturaComando analisi = ComandoMonitor::analizza(parole);
    if (!analisi.comando) {
        richiesta.errore = std::move(analisi.errore);
        return richiesta;
    }
    analisi.comando->json = richiesta.comando.json;
    analisi.comando->simula = richiesta.comando.simula;
    analisi.comando->monitor = richiesta.comando.monitor;
    richiesta.comando = *analisi.comando;
    richiesta.tipo = Richiesta::Tipo::comando;
    return richiesta;
}

std::optional<int> esegui(int argc, char** argv) {
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    if (!ComandoMonitor::richiesto(argomenti)) return std::nullopt;
    QStringList lista;
    for (const std::string& argomento : argomenti) lista << QString::fromLocal8Bit(argomento);
    const Richiesta richiesta = leggi(lista);
    const bool json = richiesta.comando.json;
    switch (richiesta.tipo) {
        case Richiesta::Tipo::aiuto:
            stampa(stdout, ComandoMonitor::aiuto());
            return ComandoMonitor::ok;
        case Richiesta::Tipo::versione:
            stampa(stdout, "velarco " VELARCO_VERSIONE "\n" + comeSiAggiorna() + "\n");
            return ComandoMonitor::ok;
        case Richiesta::Tipo::errore: {
            const Risposta errore =
                EsecuzioneComando::errore(ComandoMonitor::uso, richiesta.errore);
            stampa(json ? stdout : stderr, EsecuzioneComando::uscita(errore, json));
            if (!json) stampa(stderr, L("velarco --help mostra l'aiuto") + "\n");
            return ComandoMonitor::uso;
        }
        case Richiesta::Tipo::comando:
            break;
    }
    const Risposta risposta = eseguiNelMondo(richiesta.comando);
    const bool riuscito = risposta.esito == ComandoMonitor::ok;
    stampa(json || riuscito ? stdout : stderr, EsecuzioneComando::uscita(risposta, json));
    return risposta.esito;
}

}  // namespace RigaDiComandoMonitor

}  // namespace velarco
