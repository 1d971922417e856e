/*
 * Builds on disk the sysfs and device tree that a machine with given connectors would show, then
 * changes it as displays come and go. The constructor lays the empty class and bus folders; adding
 * a connector creates its real folder under `sys/devices`, links it from `sys/class/drm` and hangs
 * its bus and AUX entries on it. Later edits name a connector and reach its folder through that
 * class link, so it must have been added first. The tree on disk is the only record of what was
 * added.
 */
#include "RadiceFinta.h"

#include <fstream>

namespace velarco {

namespace fs = std::filesystem;

namespace {

// Missing parent folders are made and old content is replaced. Empty text still leaves a file of
// zero bytes, which is how an attribute without a value is shown.
void scriviFile(const fs::path& percorso, std::string_view testo) {
    fs::create_directories(percorso.parent_path());
    std::ofstream(percorso, std::ios::binary | std::ios::trunc)
        .write(testo.data(), static_cast<std::streamsize>(testo.size()));
}

// "card0-DP-1" has its first dash at index 5 and gives "card0"; a name without a dash comes back
// whole.
std::string scheda(const std::string& connettore) {
    return connettore.substr(0, connettore.find('-'));
}

}  // namespace

RadiceFinta::RadiceFinta() {
    fs::create_directories(percorso() / "sys/class/drm");
    fs::create_directories(percorso() / "sys/class/i2c-dev");
    fs::create_directories(percorso() / "sys/bus/i2c/devices");
    fs::create_directories(percorso() / "sys/bus/thunderbolt");
    fs::create_directories(percorso() / "dev");
}

// Resolving the link needs it to exist: an unknown or removed connector throws a filesystem error.
fs::path RadiceFinta::cartella(const std::string& connettore) const {
    return fs::canonical(percorso() / "sys/class/drm" / connettore);
}

void RadiceFinta::aggiungi(const Connettore& c) {
    // An integrated GPU on the PCI root; a Thunderbolt one behind the host router's port.
    const fs::path pci = c.thunderbolt ? "devices/pci0000:00/0000:00:0d.2/domain0/0-0/0-1"
                                       : "devices/pci0000:00/0000:00:02.0";
    const fs::path dispositivi = percorso() / "sys" / pci;
    if (c.thunderbolt) {
        fs::create_directories(dispositivi);
        std::error_code esiste;
        // Six steps up from `0-1` lead to `sys`. A second connector on the same device finds the
        // link already there, and the error put in `esiste` is ignored.
        fs::create_directory_symlink("../../../../../../bus/thunderbolt", dispositivi / "subsystem",
                                     esiste);
    }
    // Written relative to `sys/class/drm`, so the same path serves as the link's target and,
    // joined to that folder, as the real location.
    const fs::path relativa = fs::path("../..") / pci / "drm" / scheda(c.nome) / c.nome;
    const fs::path vera = percorso() / "sys/class/drm" / relativa;
    fs::create_directories(vera);
    // This call throws if the link exists, so a connector name can be added once until it is
    // removed.
    fs::create_directory_symlink(relativa, percorso() / "sys/class/drm" / c.nome);

    scriviFile(vera / "status", c.stato + "\n");
    scriviFile(vera / "enabled", c.abilitato + "\n");
    scriviFile(vera / "dpms", c.dpms + "\n");
    scriviFile(vera / "modes", c.modi);
    std::string edid;
    if (c.edid) edid.assign(c.edid->begin(), c.edid->end());
    scriviFile(vera / "edid", edid);
    if (c.bus) {
        const std::string nodo = "i2c-" + std::to_string(*c.bus);
        // The adapter: a child of the connector, or of the card's PCI device.
        const fs::path adattatore = c.busComeFiglio ? vera / nodo : dispositivi / nodo;
        fs::create_directories(adattatore);
        if (!c.busComeFiglio) {
            // Three steps up from the connector, past `card0` and `drm`, is the PCI device's
            // folder that holds the adapter.
            fs::create_directory_symlink(fs::path("../../..") / nodo, vera / "ddc");
        }
        // What DDC/CI programs read to tell a display adapter's bus: its name, its device (the
        // PCI display controller), and the i2c-dev class entry of its node.
        scriviFile(dispositivi / "class", "0x030000\n");
        // "card0-HDMI-A-1" becomes "i915 gmbus HDMI-A-1": only the card part is cut.
        const std::string nome = "i915 gmbus " + c.nome.substr(c.nome.find('-') + 1) + "\n";
        scriviFile(adattatore / "name", nome);
        std::error_code esiste;
        // The depth differs between the two layouts, so the target is computed: one step up for an
        // adapter beside `drm`, four for one inside the connector.
        fs::create_directory_symlink(fs::relative(dispositivi, adattatore), adattatore / "device",
                                     esiste);
        const fs::path classe = adattatore / "i2c-dev" / nodo;
        scriviFile(classe / "name", nome);
        scriviFile(classe / "dev", "89:" + std::to_string(*c.bus) + "\n");
        scriviFile(classe / "uevent",
                   "MAJOR=89\nMINOR=" + std::to_string(*c.bus) + "\nDEVNAME=" + nodo + "\n");
        fs::create_directory_symlink(fs::relative(adattatore, percorso() / "sys/bus/i2c/devices"),
                                     percorso() / "sys/bus/i2c/devices" / nodo, esiste);
        fs::create_directory_symlink(fs::relative(percorso() / "sys/bus/i2c", adattatore),
                                     adattatore / "subsystem", esiste);
        fs::create_directory_symlink(fs::relative(percorso() / "sys/class/i2c-dev", classe),
                                     classe / "subsystem", esiste);
        fs::create_directory_symlink(fs::relative(adattatore, classe), classe / "device", esiste);
        fs::create_directory_symlink(fs::relative(classe, percorso() / "sys/class/i2c-dev"),
                                     percorso() / "sys/class/i2c-dev" / nodo, esiste);
        scriviFile(percorso() / "dev" / nodo, "");
    }
    if (c.aux) {
        const std::string nodo = "drm_dp_aux" + std::to_string(*c.aux);
        fs::create_directories(vera / nodo);
        std::string dpcd;
        if (c.corsie) {
            // 0x102 bytes make 0x101 the last valid index. Without a lane count the node stays
            // empty, so a read at that offset gets nothing.
            dpcd.assign(0x102, '\0');
            dpcd[0x101] = static_cast<char>(*c.corsie);
        }
        scriviFile(percorso() / "dev" / nodo, dpcd);
    }
}

void RadiceFinta::scrivi(const std::string& connettore, const std::string& file,
                         std::string_view testo) {
    scriviFile(cartella(connettore) / file, testo);
}

// The class link, the bus entries and the device nodes stay, as the port itself is still there.
void RadiceFinta::scollega(const std::string& connettore) {
    scrivi(connettore, "status", "disconnected\n");
    scrivi(connettore, "enabled", "disabled\n");
    scrivi(connettore, "edid", "");
    scrivi(connettore, "modes", "");
}

void RadiceFinta::rimuovi(const std::string& connettore) {
    // The real folder is resolved first, since this goes through the link removed next. An adapter
    // inside the connector goes with it; one beside `drm` and the nodes under `dev` remain.
    const fs::path vera = cartella(connettore);
    fs::remove(percorso() / "sys/class/drm" / connettore);
    fs::remove_all(vera);
}

}  // namespace velarco
