/*
 * Checks how the capture size is found in OBS scene collections, first from JSON text and then
 * from folders of files. The table pairs one text with the size expected from it, or with none.
 * The folder test first fills a directory with entries that must all be passed over, then adds one
 * good file and expects its size, so its two lookups have to stay in that order.
 */
#include "macpc/ScenaOBS.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../base/CartellaTemporanea.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// The fragment is pasted as is into the array, so it may hold several sources separated by commas,
// or broken values.
std::string scena(const std::string& fonti) {
    return R"({"name": "Scena", "sources": [)" + fonti + "]}";
}

struct CasoScena {
    std::string testo;
    std::optional<Dimensione> attesa;
};

TEST(ScenaOBSTest, laDimensioneVieneDallaPrimaFonteDiUnaSchedaDiAcquisizione) {
    // An av_capture_input gives its size as text, in the preset or else in the resolution, even
    // inside nested JSON. A v4l2_input gives a number with the width in the upper 16 bits:
    // 83886800 = 1280 × 65536 + 720. In "123456x1080" at most five digits are taken before the x,
    // hence 23456.
    const CasoScena casi[] = {
        {scena(
             R"({"id": "av_capture_input", "settings": {"preset": "AVCaptureSessionPreset1280x720"}})"),
         Dimensione{1280, 720}},
        {scena(
             R"({"id": "av_capture_input", "settings": {"preset": "alta", "resolution": "{\"width\":1,\"r\":\"2560x1440\"}"}})"),
         Dimensione{2560, 1440}},
        {scena(R"({"id": "image_source", "settings": {"preset": "800x600"}},
                  {"id": "av_capture_input", "settings": {"resolution": "3840x2160"}})"),
         Dimensione{3840, 2160}},
        // The leftmost match, as a pattern takes it.
        {scena(R"({"id": "av_capture_input", "settings": {"preset": "123456x1080"}})"),
         Dimensione{23456, 1080}},
        {scena(R"({"id": "av_capture_input", "settings": {"preset": "99999x99999"}})"),
         Dimensione{99999, 99999}},
        {scena(R"({"id": "v4l2_input", "settings": {"resolution": 83886800}})"),
         Dimensione{1280, 720}},
        // Wrong types, sizes of nothing, numbers beyond a double, no JSON at all.
        {scena(R"({"id": "av_capture_input", "settings": {"preset": 1920}})"), std::nullopt},
        {scena(R"({"id": "av_capture_input", "settings": ["1920x1080"]})"), std::nullopt},
        {scena(R"({"id": "v4l2_input", "settings": {"resolution": "1920x1080"}})"), std::nullopt},
        {scena(R"({"id": "v4l2_input", "settings": {"resolution": -1}})"), std::nullopt},
        {scena(R"({"id": "av_capture_input", "settings": {"preset": "000x1080"}})"), std::nullopt},
        {scena(R"({"id": "av_capture_input", "settings": {"preset": 1e400}})"), std::nullopt},
        {R"({"sources": {"id": "av_capture_input"}})", std::nullopt},
        {std::string(100000, '[') + std::string(100000, ']'), std::nullopt},
        {"not json", std::nullopt},
    };
    for (const CasoScena& c : casi) {
        // The message is cut to 120 characters because the nested brackets row is 200000 long.
        EXPECT_EQ(ScenaOBS::risoluzione(c.testo), c.attesa) << c.testo.substr(0, 120);
    }
}

TEST(ScenaOBSTest, iFileIlleggibiliOEnormiSiSaltano) {
    CartellaTemporanea cartella;
    const fs::path scene = cartella / "scenes";
    fs::create_directories(scene);
    std::ofstream(scene / "rotta.json") << "{";
    // A valid scene with the wrong extension: finding 640x480 would mean that the extension was
    // ignored.
    std::ofstream(scene / "altro.txt")
        << scena(R"({"id": "av_capture_input", "settings": {"preset": "640x480"}})");
    // 100 MB of JSON without using the disk: a sparse file, skipped unread.
    std::ofstream(scene / "enorme.json")
        << scena(R"({"id": "av_capture_input", "settings": {"preset": "800x600"}})");
    // The stream above is already closed, so its text is written before the file is stretched.
    ASSERT_EQ(::truncate((scene / "enorme.json").c_str(), 100LL << 20), 0);
    // A folder whose name ends in .json must not be opened as a scene.
    fs::create_directory(scene / "cartella.json");
    EXPECT_EQ(ScenaOBS::risoluzioneIn({cartella / "manca", scene}), std::nullopt);

    std::ofstream(scene / "buona.json")
        << scena(R"({"id": "av_capture_input", "settings": {"preset": "1280x1024"}})");
    // The bad entries are still there, and so is the missing first folder: neither stops the
    // search before the good file.
    EXPECT_EQ(ScenaOBS::risoluzioneIn({cartella / "manca", scene}), (Dimensione{1280, 1024}));
}

}  // namespace
}  // namespace velarco
