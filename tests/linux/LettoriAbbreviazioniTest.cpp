/*
 * Feeds sample output of gsettings, KDE's shortcut file and Xfce's XML to three readers and
 * compares the shortcuts they return. Each result holds a Mac virtual key code, modifier flags and
 * a name, and the vectors are compared whole, so order and repeated names count. A sound sample
 * shows which bindings are kept, and small broken inputs must give an empty list. The last test
 * damages the same three samples, so editing a sample also changes what that test covers.
 */
#include "platform/linux/LettoriAbbreviazioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ModificatoriEvento.h"

namespace velarco {
namespace {

using V = std::vector<AbbreviazioneDesktop>;
using namespace modificatori;

// Adjacent literals without a newline between them form one line, as with the three accelerators
// of switch-to-workspace-left. The sample mixes lists, a bare string, a typed empty array, a
// number and a boolean; one line ends in CRLF and the last has no newline.
const std::string kUscitaGsettings =
    "org.gnome.desktop.wm.keybindings activate-window-menu ['<Alt>space']\n"
    "org.gnome.desktop.wm.keybindings always-on-top @as []\n"
    "org.gnome.desktop.wm.keybindings close ['<Alt>F4']\n"
    "org.gnome.desktop.wm.keybindings switch-to-workspace-left ['<Super>Page_Up', "
    "'<Super><Alt>Left', '<Control><Alt>Left']\n"
    "org.gnome.desktop.wm.keybindings minimize ['']\n"
    "org.gnome.desktop.wm.keybindings maximize ['disabled']\n"
    "org.gnome.settings-daemon.plugins.media-keys screenshot ['Print']\n"
    "org.gnome.settings-daemon.plugins.media-keys terminal '<Primary><Alt>t'\n"
    "org.gnome.settings-daemon.plugins.media-keys custom-keybindings "
    "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']\n"
    "org.gnome.settings-daemon.plugins.media-keys volume-step 6\n"
    "org.gnome.settings-daemon.plugins.media-keys active true\n"
    "org.gnome.shell.keybindings toggle-message-tray ['<Super>v', '<Super>m']\r\n"
    "org.gnome.mutter.keybindings toggle-tiled-left ['<Super>Left']";

TEST(LettoriAbbreviazioni, GsettingsListsGiveEveryAcceleratorOfEveryKeyInOrder) {
    // A key with several accelerators gives one entry for each under the same name:
    // switch-to-workspace-left yields 116, 123 and 123. Primary counts as Control, so terminal is
    // 17 with C | A. The empty, 'disabled' and Print bindings give nothing.
    const V atteso = {
        {49, A, "activate-window-menu"},
        {118, A, "close"},
        {116, W, "switch-to-workspace-left"},
        {123, W | A, "switch-to-workspace-left"},
        {123, C | A, "switch-to-workspace-left"},
        {17, C | A, "terminal"},
        {9, W, "toggle-message-tray"},
        {46, W, "toggle-message-tray"},
        {123, W, "toggle-tiled-left"},
    };
    EXPECT_EQ(LettoriAbbreviazioni::gsettings(kUscitaGsettings), atteso);
}

TEST(LettoriAbbreviazioni, MalformedGsettingsLinesAreSkippedOneByOne) {
    // Most of these hold a readable <Alt>F4, so an empty result shows that a badly formed value
    // drops the whole line, not just the part after the damage.
    for (const char* riga : {
             "",
             "\n\n",
             "org.gnome.desktop.wm.keybindings",
             "org.gnome.desktop.wm.keybindings close",
             "org.gnome.desktop.wm.keybindings close ['<Alt>F4'",
             "org.gnome.desktop.wm.keybindings close ['<Alt>F4",
             "org.gnome.desktop.wm.keybindings close ['<Alt>F4' '<Alt>F5']",
             "org.gnome.desktop.wm.keybindings close ['<Alt>F4',, ]",
             "org.gnome.desktop.wm.keybindings close '<Alt>F4' trailing",
             "org.gnome.desktop.wm.keybindings close <Alt>F4",
             "org.gnome.desktop.wm.keybindings close [\"<Alt>F4\\",
             "No such schema “org.gnome.mutter.keybindings”",
         }) {
        EXPECT_EQ(LettoriAbbreviazioni::gsettings(riga), V{}) << riga;
    }
    // A line's damage stays in that line.
    EXPECT_EQ(LettoriAbbreviazioni::gsettings("a b ['<Alt>F4'\na close [\"<Alt>F4\"]"),
              (V{{118, A, "close"}}));
}

// A value is the active shortcut, the default and the friendly name, parted by commas, with a tab
// between alternative active shortcuts. In the Zoom line the comma right after "Ctrl+" is the key
// itself, and the commas in the name belong to the name.
const std::string kFileKde =
    "[ActivityManager]\n"
    "_k_friendly_name=Activity Manager\n"
    "switch-to-activity-5f0c=none,none,Switch to activity \"Default\"\n"
    "\n"
    "[kwin]\n"
    "Switch to Desktop 1=Ctrl+F1,Ctrl+F1,Switch to Desktop 1\n"
    "Switch Window Left=Meta+Alt+Left\tMeta+H,Meta+Alt+Left,Switch to Window to the Left\n"
    "Window Close=Alt+F4,Alt+F4,Close Window\n"
    "Walk Through Windows=,Alt+Tab,Walk Through Windows\n"
    "Expose=Ctrl+F9,Ctrl+F9,Toggle Present Windows (Current desktop)\n"
    "Zoom=Ctrl+,,Ctrl+,,Zoom, in or out\n"
    "[org.kde.konsole.desktop]\n"
    "_launch=Ctrl+Alt+T,Ctrl+Alt+T,\n"
    "# a comment=Alt+F1,,\n"
    "NoName=Meta+E\n"
    "Print Screen=Print,Print,Take a screenshot\n";

TEST(LettoriAbbreviazioni, KdeGivesTheActiveShortcutsByTheirFriendlyName) {
    // Walk Through Windows is absent because its active field is empty; the default Alt+Tab
    // doesn't stand in for it. An empty or missing friendly name falls back to the key, as for
    // _launch and NoName.
    const V atteso = {
        {122, C, "Switch to Desktop 1"},
        {123, W | A, "Switch to Window to the Left"},
        {4, W, "Switch to Window to the Left"},
        {118, A, "Close Window"},
        {101, C, "Toggle Present Windows (Current desktop)"},
        {43, C, "Zoom, in or out"},
        {17, C | A, "_launch"},
        {14, W, "NoName"},
    };
    EXPECT_EQ(LettoriAbbreviazioni::kglobalshortcutsrc(kFileKde), atteso);
    for (const char* cattivo : {"", "=", "==,,", "[kwin", "Window Close", "Window Close=,",
                                "a=\t\t,,", "a=Ctrl+\t+,,", "a=,,,,,,"}) {
        EXPECT_EQ(LettoriAbbreviazioni::kglobalshortcutsrc(cattivo), V{}) << cattivo;
    }
}

// The same kind of property appears under "default" and "custom", with escaped angle brackets,
// either quote style, and both self-closed and separately closed elements.
const std::string kFileXfce = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="commands" type="empty">
    <property name="default" type="empty">
      <property name="&lt;Alt&gt;F1" type="string" value="xfce4-popup-applicationsmenu"/>
    </property>
    <property name="custom" type="empty">
      <property name="&lt;Primary&gt;&lt;Alt&gt;t" type="string" value="exo-open --launch TerminalEmulator"/>
      <property name="Print" type="string" value="xfce4-screenshooter"/>
      <property name="override" type="bool" value="true"/>
      <property name='&lt;Super&gt;e' type="string" value='thunar &amp; more'/>
    </property>
  </property>
  <property name="xfwm4" type="empty">
    <property name="custom" type="empty">
      <property name="&lt;Alt&gt;F4" type="string" value="close_window_key"/>
      <property name="&lt;Super&gt;Tab" type="string" value="switch_window_key">
      </property>
      <property name="&lt;Alt&gt;F9" type="string"/>
      <property novalue="&lt;Alt&gt;F10" type="string" value="x"/>
    </property>
  </property>
</channel>
)";

TEST(LettoriAbbreviazioni, XfceGivesTheCustomAcceleratorsByTheirCommand) {
    // Alt+F1 sits under "default" and is left out. Entities are decoded in names and values alike,
    // so "thunar &amp; more" comes back with a plain ampersand.
    const V atteso = {
        {17, C | A, "exo-open --launch TerminalEmulator"},
        {14, W, "thunar & more"},
        {118, A, "close_window_key"},
        {48, W, "switch_window_key"},
    };
    EXPECT_EQ(LettoriAbbreviazioni::xfce(kFileXfce), atteso);
    // Covers closing tags with nothing open, a value cut before its quote and unquoted attributes.
    // In the last one the inner property is whole, but its group's name is unquoted, so it isn't
    // taken as custom.
    for (const char* cattivo :
         {"", "<", ">", "<property", "</property></property></property>",
          "<property name=\"custom\"><property name=\"&lt;Alt&gt;F4\" value=\"x",
          "<property name=\"custom\"><property name=\"&lt;Alt&gt;F4\" value=x/>",
          "<property name=custom><property name=\"&lt;Alt&gt;F4\" value=\"x\"/>"}) {
        EXPECT_EQ(LettoriAbbreviazioni::xfce(cattivo), V{}) << cattivo;
    }
}

// Files cut short anywhere, or with bytes changed at random (seeded, so a failure repeats):
// whatever they hold, the readers give keys of an Apple keyboard and the four modifiers only.
TEST(LettoriAbbreviazioni, DamagedSettingsGiveOnlyRealKeysAndModifiers) {
    using Lettore = V (*)(std::string_view);
    const std::pair<const std::string*, Lettore> lettori[] = {
        {&kUscitaGsettings, &LettoriAbbreviazioni::gsettings},
        {&kFileKde, &LettoriAbbreviazioni::kglobalshortcutsrc},
        {&kFileXfce, &LettoriAbbreviazioni::xfce},
    };
    // An empty list passes too: damage may lose shortcuts, but must not invent a key code of 128
    // or more or a flag outside 0x1E0000.
    const auto valide = [](const V& elenco) {
        return std::ranges::all_of(elenco, [](const AbbreviazioneDesktop& a) {
            return a.tasto < 128 && (a.modificatori & ~(S | C | A | W)) == 0;
        });
    };
    // One generator serves all three readers in turn, so changing a sample's length or the number
    // of rounds alters the damage the later readers get.
    std::mt19937_64 caso(20);
    for (const auto& [testo, leggi] : lettori) {
        // The bound is inclusive: n runs from the empty text to the whole sample.
        for (std::size_t n = 0; n <= testo->size(); ++n)
            EXPECT_TRUE(valide(leggi(std::string_view(*testo).substr(0, n)))) << n;
        for (int giro = 0; giro < 500; ++giro) {
            std::string guasto = *testo;
            for (int k = 0; k < 8; ++k) {
                // Positions may repeat, so at most eight bytes differ from the sample. The value
                // is drawn as an int because the distribution isn't defined for char types.
                guasto[std::uniform_int_distribution<std::size_t>(0, guasto.size() - 1)(caso)] =
                    static_cast<char>(std::uniform_int_distribution<int>(0, 255)(caso));
            }
            EXPECT_TRUE(valide(leggi(guasto))) << guasto;
        }
    }
}

}  // namespace
}  // namespace velarco
