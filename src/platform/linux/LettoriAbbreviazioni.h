#pragma once

#include <string_view>
#include <vector>

#include "platform/AbbreviazioniDiSistema.h"

namespace velarco {

// The Linux desktops' shortcut settings, read from the text their tools and files hold. Each
// gives the shortcuts in the order written, named as the desktop names them; lines, entries or
// keys it cannot read, switched-off entries and keys without an Apple counterpart are left out.
namespace LettoriAbbreviazioni {

// The output of `gsettings list-recursively SCHEMA` (GNOME): "schema key value" per line, the
// value a GVariant string or list of strings of GTK accelerators ("['<Super>Left', '<Alt>F1']",
// "'<Primary><Alt>t'", "@as []"); named by the key.
std::vector<AbbreviazioneDesktop> gsettings(std::string_view uscita);

// KDE's kglobalshortcutsrc: "[component]" groups of "action=active,default,friendly name"
// lines, the active field one or more KDE shortcuts separated by tabs, "none" for none; named
// by the friendly name, else the action.
std::vector<AbbreviazioneDesktop> kglobalshortcutsrc(std::string_view testo);

// Xfce's xfce4-keyboard-shortcuts.xml: the children of every "custom" property, whose name is
// a GTK accelerator and whose value is the command or window action it runs, the name shown.
std::vector<AbbreviazioneDesktop> xfce(std::string_view testo);

}  // namespace LettoriAbbreviazioni
}  // namespace velarco
