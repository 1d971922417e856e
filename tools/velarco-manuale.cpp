// velarco-manuale MANUAL.1 COMPLETION.bash: the manual page velarco(1) and the bash completion
// of the command line, written from the same tables as `velarco --help`, in English.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ComandoMonitor.h"
#include "monitor/Ctrl.h"
#include "monitor/ModoProArt.h"

using namespace velarco;

namespace {

// Text as roff shows it: backslashes and hyphens escaped, no line starting with a request.
std::string roff(std::string_view testo) {
    // Done in one pass over the input, so the backslash put before a hyphen is not escaped in its
    // turn: "-h" becomes "\-h", and a lone backslash becomes "\e".
    std::string uscita;
    for (const char c : testo) {
        if (c == '\\') {
            uscita += "\\e";
        } else if (c == '-') {
            uscita += "\\-";
        } else {
            uscita += c;
        }
    }
    // The prefix "\&" prints nothing but keeps a leading dot or apostrophe from being read as a
    // request. Just the first character is checked, so a text with line breaks must not start a
    // later line with either.
    if (!uscita.empty() && (uscita.front() == '.' || uscita.front() == '\'')) {
        uscita.insert(0, "\\&");
    }
    return uscita;
}

// Each entry is a .TP paragraph: the name in bold as its tag, the description indented under it.
void voci(std::ostream& uscita, const std::vector<ComandoMonitor::Voce>& voci) {
    for (const ComandoMonitor::Voce& voce : voci) {
        uscita << ".TP\n.B " << roff(voce.nome) << "\n" << roff(voce.descrizione) << "\n";
    }
}

// Writes the page from top to bottom. Text from the tables passes through roff(); the literals
// here go out as they are, so their hyphens and requests are already written in roff form, and new
// ones must be too.
void manuale(std::ostream& uscita, const ComandoMonitor::Aiuto& aiuto) {
    // The date field is left empty, so the page does not depend on the day it is made.
    // VELARCO_VERSIONE must be a string literal, as it is joined to its neighbours at compile
    // time.
    uscita << ".TH VELARCO 1 \"\" \"velarco " VELARCO_VERSIONE "\" \"User Commands\"\n";
    uscita << ".SH NAME\nvelarco \\- control an ASUS monitor over DDC/CI from the tray\n";
    uscita << ".SH SYNOPSIS\n";
    // Without .br roff would fill the usage lines into one paragraph.
    for (const std::string& riga : aiuto.uso) uscita << ".B " << roff(riga) << "\n.br\n";
    uscita << ".SH DESCRIPTION\n" << roff(aiuto.descrizione) << "\n";
    uscita << ".PP\nThe icon's menu holds the monitor's ProArt modes, picture and colour controls, "
              "input switching, "
              "split screen and automatic rotation. A second launch brings the running "
              "instance's control panel forward, or hands it the velarco:// URL given.\n";
    uscita << ".SH COMMANDS\n";
    voci(uscita, aiuto.comandi);
    uscita << ".PP\n" << roff(aiuto.numeri) << "\n";
    uscita << ".SH OPTIONS\n";
    voci(uscita, aiuto.opzioni);
    uscita << ".SH EXIT STATUS\n";
    voci(uscita, aiuto.esiti);
    uscita << ".SH FILES\n"
              ".TP\n.I ~/.config/velarco/preferenze.json\nthe preferences, written by the app "
              "(under $XDG_CONFIG_HOME when it is set)\n"
              ".TP\n.I ~/.config/autostart/velarco.desktop\nwritten by \"Open at login\"\n"
              ".TP\n.I /usr/lib/udev/rules.d/60\\-velarco\\-i2c.rules\ngives the user at the "
              "seat the i2c buses of the display adapters\n"
              ".TP\n.I /usr/lib/modules\\-load.d/velarco\\-i2c\\-dev.conf\nloads i2c\\-dev at "
              "boot, which makes the buses' /dev/i2c\\-N nodes\n";
    uscita << ".SH ENVIRONMENT\n"
              ".TP\n.B LANGUAGE, LC_ALL, LC_MESSAGES, LANG\nthe interface language when the "
              "preferences leave it automatic: Italian or English\n"
              ".TP\n.B XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR\nwhere the preferences, "
              "the cache and the running instance's socket are kept\n"
              ".TP\n.B VELARCO_RADICE\nan absolute folder read instead of / for the machine's "
              "/sys and /dev (a copy of another machine's, for diagnosis)\n"
              ".TP\n.B QT_QPA_PLATFORM\nthe Qt platform; offscreen renders without a display\n";
    uscita << ".SH EXAMPLES\n"
              ".TP\n.B velarco list\nthe monitors found, numbered\n"
              ".TP\n.B velarco get 0x10 \\-\\-monitor 2\nthe brightness of the second monitor\n"
              ".TP\n.B velarco set 0x10 60\nsets the brightness to 60 and reads it back\n"
              ".TP\n.B velarco mode sRGB \\-\\-json\nchooses the sRGB mode, answering in JSON\n"
              ".TP\n.B velarco \\-\\-simula\nthe app on a simulated computer and monitor\n";
    uscita << ".SH SEE ALSO\n.B velarco\\-ddc\nshows what the Linux backend sees of the "
              "machine's monitors, and\n.B velarco\\-sim\nruns a scenario headless; both print "
              "their usage.\n";
}

// The options' own words: "-h, --help" gives both, "--monitor WHICH" its first.
std::vector<std::string> parole(const std::vector<ComandoMonitor::Voce>& opzioni) {
    std::vector<std::string> tutte;
    for (const ComandoMonitor::Voce& voce : opzioni) {
        std::string nome = voce.nome;
        // Commas and spaces both end a word. For "-h, --help" the cuts give "-h", then an empty
        // word between the comma and the space, then "--help"; the empty one fails the hyphen test
        // below.
        for (std::size_t inizio = 0; inizio < nome.size();) {
            const std::size_t fine = nome.find_first_of(", ", inizio);
            const std::string parola = nome.substr(inizio, fine - inizio);
            if (parola.starts_with("-")) tutte.push_back(parola);
            // The last word has no separator after it. Going on would add 1 to npos, which wraps
            // to 0 and starts the name over without end.
            if (fine == std::string::npos) break;
            inizio = fine + 1;
        }
    }
    return tutte;
}

// Joins with single spaces and quotes nothing: compgen -W splits the list on blanks, so a word
// holding one would come apart.
std::string elenco(const std::vector<std::string>& parole) {
    std::string testo;
    for (const std::string& parola : parole) testo += (testo.empty() ? "" : " ") + parola;
    return testo;
}

// Writes a bash script whose word lists are fixed when this tool runs; just the monitors are asked
// of the program at completion time. The lists land between single quotes in the script, so none
// of the words may contain one.
void completamento(std::ostream& uscita, const ComandoMonitor::Aiuto& aiuto) {
    std::vector<std::string> comandi;
    // Both languages' words are offered, whatever the interface language.
    for (const ComandoMonitor::Parola& p : ComandoMonitor::parole()) {
        comandi.emplace_back(p.italiano);
        comandi.emplace_back(p.inglese);
    }
    std::vector<std::string> codici;
    for (const Ctrl ctrl : Ctrl::allCases) {
        char codice[8];
        // Two digits after the prefix: a code of 16 becomes "0x10", which fits the buffer with its
        // terminator.
        std::snprintf(codice, sizeof codice, "0x%02X", ctrl.rawValue());
        codici.emplace_back(codice);
    }
    std::string modi;
    // One name per line rather than elenco()'s spaces, so a name may contain a blank; the script
    // sets IFS to a newline before looping over them.
    for (const ModoProArt& modo : ModoProArt::scelte()) modi += modo.nome + "\n";

    // The script looks at the previous word first, then at a leading hyphen, then counts what
    // precedes the cursor. In "velarco --monitor 2 set 0x" the loop skips --monitor with its
    // value, takes set as the command and counts no arguments, so the codes are offered. In
    // "velarco set 0x10 6" it counts one argument and returns with no suggestions. Mode names are
    // compared in lower case and pass through printf '%q', so one with a blank is inserted as a
    // single word.
    uscita
        << "# bash completion for velarco\n"
           "_velarco() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local comandi='"
        << elenco(comandi)
        << "'\n"
           "    local opzioni='"
        << elenco(parole(aiuto.opzioni))
        << "'\n"
           "    local codici='"
        << elenco(codici)
        << "'\n"
           "    local modi='"
        << modi
        << "'\n"
           "    case $prev in\n"
           "        --monitor)\n"
           "            # The monitors' numbers and connectors, as the same program lists them.\n"
           "            local simula=\n"
           "            [[ \" ${COMP_WORDS[*]} \" == *' --simula '* ]] && simula=--simula\n"
           "            local candidati\n"
           "            candidati=$(\"${COMP_WORDS[0]}\" $simula elenca --json 2>/dev/null |\n"
           "                grep -oE '\"(numero|id)\":(\"[^\"]*\"|[0-9]+)' | sed -E "
           "'s/^\"[a-z]+\"://; s/\"//g')\n"
           "            COMPREPLY=($(compgen -W \"$candidati\" -- \"$cur\"))\n"
           "            return ;;\n"
           "        --istantanee)\n"
           "            COMPREPLY=($(compgen -d -- \"$cur\"))\n"
           "            return ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$opzioni\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    # The command, and how many of its arguments come before the word completed.\n"
           "    local i comando= argomenti=0\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        case ${COMP_WORDS[i]} in\n"
           "            --monitor | --istantanee) ((i++)) ;;\n"
           "            -*) ;;\n"
           "            *) if [[ -z $comando ]]; then comando=${COMP_WORDS[i]}; else "
           "((argomenti++)); fi ;;\n"
           "        esac\n"
           "    done\n"
           "    ((argomenti == 0)) || return\n"
           "    case $comando in\n"
           "        '') COMPREPLY=($(compgen -W \"$comandi\" -- \"$cur\")) ;;\n"
           "        leggi | get | scrivi | set) COMPREPLY=($(compgen -W \"$codici\" -- "
           "\"$cur\")) ;;\n"
           "        modo | mode)\n"
           "            local modo IFS=$'\\n'\n"
           "            COMPREPLY=()\n"
           "            for modo in $modi; do\n"
           "                [[ ${modo,,} == \"${cur,,}\"* ]] && COMPREPLY+=(\"$(printf '%q' "
           "\"$modo\")\")\n"
           "            done ;;\n"
           "    esac\n"
           "}\n"
           "complete -F _velarco velarco\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velarco-manuale MANUAL.1 COMPLETION.bash\n";
        return 2;
    }
    // Fetched once and handed to both writers, so the page and the completion agree on the
    // options.
    const ComandoMonitor::Aiuto aiuto = ComandoMonitor::voci();
    std::ofstream pagina(argv[1]);
    manuale(pagina, aiuto);
    std::ofstream script(argv[2]);
    completamento(script, aiuto);
    // A file that could not be opened leaves its stream in a failed state, where writes do
    // nothing, and gives 1 here; the other file is still written.
    return pagina && script ? 0 : 1;
}
